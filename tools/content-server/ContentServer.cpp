#include "tools/content-server/ContentServer.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/NumberFormat.hpp"
#include "tools/content-server/ContentTypes.hpp"
#include "tools/content-server/Md5.hpp"
#include "tools/content-server/RequestChecks.hpp"

namespace Tintora::Server {

// Gives the server access to its listening socket: the library listens with a backlog of 5,
// which drops connections when a few hundred clients arrive at once.
class HttpServer : public httplib::Server {
public:
    int ListeningSocket() const { return svr_sock_; }
};

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "[Server] ";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr size_t kFormOverhead = 64u * 1024u;  // multipart headers and the small text fields

void Fail(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(message + "\n", kText);
}

void InternalError(httplib::Response& res, const std::string& error) {
    Engine::LogError(std::string(kTag) + error);
    Fail(res, 500, "internal error");
}

// One form part by name; nothing when it is missing or sent twice.
const httplib::MultipartFormData* FormPart(const httplib::Request& req, const std::string& name) {
    if (req.files.count(name) != 1) return nullptr;
    return &req.files.find(name)->second;
}

// Hands a file's bytes to the response without copying them.
void SetBody(httplib::Response& res, std::string&& bytes, const std::string& contentType) {
    res.body = std::move(bytes);
    res.set_header("Content-Type", contentType);
}

std::string FormValue(const httplib::Request& req, const std::string& name) {
    const httplib::MultipartFormData* part = FormPart(req, name);
    return part ? part->content : std::string();
}

std::string QueryValue(const httplib::Request& req, const std::string& name) {
    return req.get_param_value_count(name) == 1 ? req.get_param_value(name) : std::string();
}

// "<name>.png" with a valid name gives the name; anything else gives empty text.
std::string PngStem(const std::string& fileName) {
    constexpr std::string_view ext = ".png";
    if (fileName.size() <= ext.size() || fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return {};
    std::string stem = fileName.substr(0, fileName.size() - ext.size());
    return IsValidName(stem) ? stem : std::string();
}

}  // namespace

ContentServer::ContentServer(ServerSettings settings) : settings_(std::move(settings)) {}

ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Open(std::string& error) {
    std::error_code ec;
    if (settings_.contentDir.empty() || !fs::is_directory(settings_.contentDir, ec)) {
        error = "content folder not found: " + settings_.contentDir;
        return false;
    }
    if (!IsValidAccessKey(settings_.readKey) || !IsValidAccessKey(settings_.writeKey)) {
        error = "access keys must be 1 to 64 letters and digits";
        return false;
    }
    if (!IsValidDataSegment(settings_.dataSegment)) {
        error = "bad data segment: '" + settings_.dataSegment + "'";
        return false;
    }
    if (settings_.maxUploadBytes == 0 || settings_.maxUploadBytes > (size_t{1} << 30)) {
        error = "the upload size limit must be from 1 byte to 1 GiB";
        return false;
    }
    if (settings_.dbPath.empty()) {
        error = "no database file given";
        return false;
    }
    if (settings_.uploadsDir.empty())
        settings_.uploadsDir = (fs::path(settings_.dbPath).parent_path() / "uploads").string();
    if (settings_.uploadsDir.empty()) settings_.uploadsDir = "uploads";
    fs::create_directories(settings_.uploadsDir, ec);
    if (ec || !fs::is_directory(settings_.uploadsDir, ec)) {
        error = "cannot create the uploads folder " + settings_.uploadsDir;
        return false;
    }
    while (!settings_.publicUrl.empty() && settings_.publicUrl.back() == '/') settings_.publicUrl.pop_back();
    const std::string& url = settings_.publicUrl;
    if (!url.empty() &&
        ((url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) ||
         std::any_of(url.begin(), url.end(), [](char c) { return c <= ' ' || c > '~' || c == '"' || c == '\\'; }))) {
        error = "the public URL must be an http:// or https:// address";
        return false;
    }
    if (!store_.Open(settings_.dbPath, error)) return false;
    readDigest_ = Md5Hex(settings_.readKey);
    writeDigest_ = Md5Hex(settings_.writeKey);
    communityBase_ = "/" + settings_.dataSegment + "/uploader";

    http_ = std::make_unique<HttpServer>();
    http_->set_payload_max_length(settings_.maxUploadBytes + kFormOverhead);
    // Small answers would otherwise wait on the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { HandleGet(req, res); });
    http_->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { HandlePost(req, res); });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown exception";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        InternalError(res, "request failed: " + what);
    });
    if (settings_.logRequests) {
        // The path only: queries carry the access digest.
        http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            Engine::Log(std::string(kTag) + req.method + " " + req.path + " " + Engine::FormatInt(res.status));
        });
    }
    return true;
}

bool ContentServer::Bind(int port, std::string& error) {
    if (!http_) {
        error = "server not open";
        return false;
    }
    if (port < 0 || port > 65535) {
        error = "bad port";
        return false;
    }
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) {
        port_ = -1;
        error = "cannot listen on 127.0.0.1:" + Engine::FormatInt(port);
        return false;
    }
    ::listen(http_->ListeningSocket(), SOMAXCONN);
    return true;
}

bool ContentServer::Start(std::string& error) {
    if (!http_ || port_ < 0 || thread_.joinable()) {
        error = "server not bound";
        return false;
    }
    loopEnded_ = false;
    thread_ = std::thread([this] {
        http_->listen_after_bind();
        loopEnded_ = true;
    });
    // stop() is only heard once the accept loop runs.
    while (!http_->is_running() && !loopEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http_->is_running()) {
        thread_.join();
        error = "the accept loop ended at once";
        return false;
    }
    return true;
}

void ContentServer::Stop() {
    if (!thread_.joinable()) return;
    http_->stop();
    thread_.join();
}

void ContentServer::HandleGet(const httplib::Request& req, httplib::Response& res) {
    const std::string& path = req.path;
    if (path == "/") {
        res.set_content("tintora-server\n", kText);  // the app's host probe
        return;
    }
    if (path == communityBase_ || path == communityBase_ + "/") return HandleList(req, res);
    if (path == communityBase_ + "/liker.php") return HandleRateInfo(req, res);
    const std::string filesPrefix = communityBase_ + "/files/";
    if (path.rfind(filesPrefix, 0) == 0) return HandleUploadedImage(path.substr(filesPrefix.size()), res);
    HandleStatic(path, res);
}

void ContentServer::HandlePost(const httplib::Request& req, httplib::Response& res) {
    if (req.path == communityBase_ || req.path == communityBase_ + "/") return HandleUpload(req, res);
    if (req.path == communityBase_ + "/liker.php") return HandleRate(req, res);
    Fail(res, 404, "not found");
}

void ContentServer::HandleList(const httplib::Request& req, httplib::Response& res) {
    if (!DigestEquals(readDigest_, QueryValue(req, "secret_key"))) return Fail(res, 403, "forbidden");
    const std::string by = QueryValue(req, "get_by");
    std::vector<Publication> rows;
    std::string error;
    bool ok = false;
    if (by == "random") {
        ok = store_.Random(RandomListSize, rows, error);
    } else if (by == "top_list") {
        ok = store_.Top(TopListSize, rows, error);
    } else if (by == "picture_id" || by == "single") {
        const std::string picId = QueryValue(req, "pic_id");
        if (!IsValidName(picId)) return Fail(res, 400, "bad pic_id");
        if (by == "picture_id") {
            ok = store_.RandomOfPicture(picId, PictureListSize, rows, error);
        } else {
            const std::string fileName = QueryValue(req, "file_name");
            if (!IsValidName(fileName)) return Fail(res, 400, "bad file_name");
            std::optional<Publication> found;
            ok = store_.Find(picId, fileName, found, error);
            if (found) rows.push_back(std::move(*found));
        }
    } else {
        return Fail(res, 400, "unknown get_by");
    }
    if (!ok) return InternalError(res, error);

    nlohmann::json files = nlohmann::json::array();
    for (const Publication& p : rows) {
        files.push_back({{"url", ImageUrl(req, p.picId, p.fileName)},
                         {"likes", Engine::FormatInt(p.likes)},
                         {"dislikes", Engine::FormatInt(p.dislikes)}});
    }
    res.set_content(nlohmann::json{{"files", std::move(files)}}.dump(), "application/json");
}

void ContentServer::HandleRateInfo(const httplib::Request& req, httplib::Response& res) {
    if (!DigestEquals(readDigest_, QueryValue(req, "secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = QueryValue(req, "pic_id");
    const std::string fileName = QueryValue(req, "file_name");
    if (!IsValidName(picId)) return Fail(res, 400, "bad pic_id");
    if (!IsValidName(fileName)) return Fail(res, 400, "bad file_name");
    std::optional<Publication> found;
    std::string error;
    if (!store_.Find(picId, fileName, found, error)) return InternalError(res, error);
    if (!found) return Fail(res, 404, "no such publication");
    res.set_content(Engine::FormatInt(found->likes) + "|" + Engine::FormatInt(found->dislikes), kText);
}

void ContentServer::HandleRate(const httplib::Request& req, httplib::Response& res) {
    if (!DigestEquals(writeDigest_, FormValue(req, "secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = FormValue(req, "picture_id");
    if (!IsValidName(picId)) return Fail(res, 400, "bad picture_id");
    const httplib::MultipartFormData* like = FormPart(req, "likeimage");
    const httplib::MultipartFormData* dislike = FormPart(req, "dislikeimage");
    if ((like != nullptr) == (dislike != nullptr) ||
        req.files.count("likeimage") + req.files.count("dislikeimage") != 1)
        return Fail(res, 400, "send one of likeimage or dislikeimage");
    const std::string& fileName = (like ? like : dislike)->filename;
    if (!IsValidName(fileName)) return Fail(res, 400, "bad file name");
    std::string error;
    switch (store_.Rate(picId, fileName, like != nullptr, error)) {
        case CommunityStore::RateOutcome::Rated:
            res.set_content(like ? "like counted\n" : "dislike counted\n", kText);
            return;
        case CommunityStore::RateOutcome::NotFound:
            return Fail(res, 404, "no such publication");
        case CommunityStore::RateOutcome::Failed:
            return InternalError(res, error);
    }
}

void ContentServer::HandleUpload(const httplib::Request& req, httplib::Response& res) {
    if (!DigestEquals(writeDigest_, FormValue(req, "secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = FormValue(req, "picture_id");
    if (!IsValidName(picId)) return Fail(res, 400, "bad picture_id");
    const httplib::MultipartFormData* image = FormPart(req, "myimage");
    if (!image) return Fail(res, 400, "send one image part named myimage");
    const std::string fileName = PngStem(image->filename);
    if (fileName.empty()) return Fail(res, 400, "bad file name");
    if (image->content.size() > settings_.maxUploadBytes) return Fail(res, 413, "image too large");
    if (!LooksLikePng(image->content)) return Fail(res, 400, "not a PNG image");

    std::error_code ec;
    fs::create_directories(fs::path(settings_.uploadsDir) / picId, ec);
    if (ec) return InternalError(res, "cannot create a folder for " + picId + ": " + ec.message());
    if (Engine::FileResult written = Engine::AtomicWrite(ImagePath(picId, fileName), image->content); !written)
        return InternalError(res, written.error);
    std::string error;
    if (!store_.Publish(picId, fileName, error)) return InternalError(res, error);
    res.set_content(ImageUrl(req, picId, fileName), kText);
}

void ContentServer::HandleUploadedImage(const std::string& rest, httplib::Response& res) {
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return Fail(res, 404, "not found");
    const std::string picId = rest.substr(0, slash);
    const std::string fileName = PngStem(rest.substr(slash + 1));
    if (!IsValidName(picId) || fileName.empty()) return Fail(res, 404, "not found");
    Engine::FileData file = Engine::ReadFile(ImagePath(picId, fileName));
    if (!file) return Fail(res, 404, "not found");
    res.set_header("X-Content-Type-Options", "nosniff");
    SetBody(res, std::move(*file.bytes), "image/png");
}

void ContentServer::HandleStatic(const std::string& path, httplib::Response& res) {
    std::optional<std::vector<std::string>> segments = SafeContentSegments(path);
    if (!segments) return Fail(res, 404, "not found");
    fs::path file(settings_.contentDir);
    for (const std::string& segment : *segments) file /= segment;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Fail(res, 404, "not found");
    Engine::FileData data = Engine::ReadFile(file.string());
    if (!data) return data.notFound ? Fail(res, 404, "not found") : InternalError(res, data.error);
    SetBody(res, std::move(*data.bytes), ContentTypeFor(segments->back()));
}

std::string ContentServer::ImageUrl(const httplib::Request& req, const std::string& picId,
                                    const std::string& fileName) const {
    std::string base = settings_.publicUrl;
    if (base.empty()) {
        std::string host = req.get_header_value("Host");
        if (!IsValidHostHeader(host)) host = "127.0.0.1:" + Engine::FormatInt(port_);
        base = "http://" + host;
    }
    return base + communityBase_ + "/files/" + picId + "/" + fileName + ".png";
}

std::string ContentServer::ImagePath(const std::string& picId, const std::string& fileName) const {
    return (fs::path(settings_.uploadsDir) / picId / (fileName + ".png")).string();
}

}  // namespace Tintora::Server
