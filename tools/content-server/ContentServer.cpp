/*
 * Serves a folder of static files and, under one URL prefix, a community protocol for publishing,
 * listing and rating PNG images. Open checks the settings and builds the store, the optional
 * access log and the HTTP daemon; Bind fixes the port and the image address; Start lets requests
 * in, so they run in that order. Handle is then called on the daemon's threads and picks a handler
 * by method and path, which leaves its result in the HttpAnswer. The digests and address strings
 * are set before Start and only read by handlers, which therefore take no lock for them.
 */
#include "tools/content-server/ContentServer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/storage/NumberFormat.hpp"
#include "tools/content-server/AccessLog.hpp"
#include "tools/content-server/ContentTypes.hpp"
#include "tools/content-server/HttpDaemon.hpp"
#include "tools/content-server/Md5.hpp"
#include "tools/content-server/MultipartForm.hpp"
#include "tools/content-server/RequestChecks.hpp"

namespace Tintora::Server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "[Server] ";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr size_t kFormOverhead = 64u * 1024u;  // multipart headers and the small text fields

void Fail(HttpAnswer& res, int status, const std::string& message) {
    res.status = status;
    res.contentType = kText;
    res.body = message + "\n";
}

void SetText(HttpAnswer& res, std::string text, const char* type = kText) {
    res.status = 200;
    res.contentType = type;
    res.body = std::move(text);
}

void InternalError(HttpAnswer& res, const std::string& error) {
    Engine::LogError(std::string(kTag) + error);
    Fail(res, 500, "internal error");
}

// "<name>.png" with a valid name gives the name; anything else gives empty text.
std::string PngStem(const std::string& fileName) {
    // The match is case-sensitive: "cat.png" is 7 characters, less 4 gives "cat", while "cat.PNG"
    // gives nothing. The size test comes first since the subtraction would wrap on a shorter name,
    // and it also refuses a bare ".png".
    constexpr std::string_view ext = ".png";
    if (fileName.size() <= ext.size() || fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return {};
    std::string stem = fileName.substr(0, fileName.size() - ext.size());
    return IsValidName(stem) ? stem : std::string();
}

// Hands an open regular file to the answer; false when there is none at `path`.
bool SetFile(HttpAnswer& res, const std::string& path, const std::string& contentType, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file leaves `error` empty and becomes a 404 in the callers; another cause,
        // such as EACCES, fills it and becomes a logged 500.
        if (errno != ENOENT && errno != ENOTDIR && errno != EISDIR) error = path + ": " + std::strerror(errno);
        return false;
    }
    // Checks the opened descriptor rather than the path, so the file tested is the file sent even
    // if the path is replaced meanwhile. A directory opens without error here and is turned away
    // by S_ISREG, with `error` left empty.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    res.status = 200;
    res.contentType = contentType;
    // The answer takes the descriptor over; HttpDaemon::Answer passes it on or closes it.
    res.fd = fd;
    res.fdSize = static_cast<uint64_t>(st.st_size);
    return true;
}

// The form of a POST: a body that claims to be a form but is not one is refused; a body of
// another kind is read as an empty form (so it carries no key).
bool ReadForm(const HttpRequest& req, std::optional<MultipartForm>& form, HttpAnswer& res) {
    form = MultipartForm::Parse(req.contentType, req.body);
    if (form) return true;
    // Parse has failed, so only the kind matters: "Multipart/Form-Data; boundary=x" is cut at the
    // semicolon and lowered to "multipart/form-data", which gives 400. Without a semicolon find
    // returns npos and substr keeps the whole text.
    std::string type = req.contentType.substr(0, req.contentType.find(';'));
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.find("multipart/form-data") != std::string::npos) {
        Fail(res, 400, "bad form");
        return false;
    }
    form.emplace();
    return true;
}

unsigned DefaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives 2, and a
    // 32-core machine gets 8.
    unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 2u, 8u);
}

}  // namespace

ContentServer::ContentServer(ServerSettings settings) : settings_(std::move(settings)) {}

// Ends the daemon's threads while all members are still alive, since their handler uses `this`.
// http_ is declared after accessLog_, so it is destroyed first and its final flush still finds the
// log.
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
    if (settings_.maxPublicationsPerPicture == 0) {
        error = "the limit of publications per picture must be at least 1";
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
    // `ec` is tested before is_directory writes to it again, so a failed create is not lost.
    if (ec || !fs::is_directory(settings_.uploadsDir, ec)) {
        error = "cannot create the uploads folder " + settings_.uploadsDir;
        return false;
    }
    while (!settings_.publicUrl.empty() && settings_.publicUrl.back() == '/') settings_.publicUrl.pop_back();
    const std::string& url = settings_.publicUrl;
    if (!url.empty() &&
        ((url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) || url.size() <= 8 ||
         std::any_of(url.begin(), url.end(), [](char c) { return c <= ' ' || c > '~' || c == '"' || c == '\\'; }))) {
        error = "the public URL must be an http:// or https:// address";
        return false;
    }
    if (!settings_.accessLogPath.empty()) {
        accessLog_ = std::make_unique<AccessLog>();
        if (!accessLog_->Open(settings_.accessLogPath, error)) return false;
    }
    if (!store_.Open(settings_.dbPath, settings_.uploadsDir, error)) return false;
    readDigest_ = Md5Hex(settings_.readKey);
    writeDigest_ = Md5Hex(settings_.writeKey);
    communityBase_ = "/" + settings_.dataSegment + "/uploader";

    HttpLimits limits;
    limits.threads = settings_.threads ? settings_.threads : DefaultThreads();
    // The body holds the image and the form around it, so its limit is higher: at the default 16
    // MiB it is 16777216 + 65536 = 16842752 bytes. Four of those stay under 256 MiB, so the total
    // in flight defaults to 256 MiB.
    limits.maxBodyBytes = settings_.maxUploadBytes + kFormOverhead;
    limits.maxBodyBytesInFlight = settings_.maxUploadBytesInFlight
                                      ? settings_.maxUploadBytesInFlight
                                      : std::max<size_t>(size_t{256} << 20, 4 * limits.maxBodyBytes);
    limits.maxConnections = settings_.maxConnections;
    limits.maxConnectionsPerClient = settings_.maxConnectionsPerClient;
    limits.idleTimeout = settings_.idleTimeout;
    limits.headerTimeout = settings_.headerTimeout;
    limits.bodyTimeout = settings_.bodyTimeout;
    http_ = std::make_unique<HttpDaemon>(
        limits, [this](const HttpRequest& req, HttpAnswer& res) { Handle(req, res); }, accessLog_.get());
    return true;
}

bool ContentServer::Bind(int port, std::string& error) {
    if (!http_) {
        error = "server not open";
        return false;
    }
    if (!http_->Bind(port, error)) return false;
    // Asked back from the daemon because port 0 lets the system choose; the default address needs
    // the real number.
    port_ = http_->Port();
    publicUrl_ = settings_.publicUrl.empty() ? "http://127.0.0.1:" + Engine::FormatInt(port_) : settings_.publicUrl;
    filesUrl_ = publicUrl_ + communityBase_ + "/files/";
    return true;
}

bool ContentServer::Start(std::string& error) {
    // After a run has been stopped port_ keeps its old value and passes this test; the daemon then
    // refuses by itself, as its listening socket is gone, until Bind is called again.
    if (!http_ || port_ < 0) {
        error = "server not bound";
        return false;
    }
    return http_->Start(error);
}

void ContentServer::Stop() {
    if (http_) http_->Stop();
}

size_t ContentServer::OpenConnections() const { return http_ ? http_->OpenConnections() : 0; }

size_t ContentServer::UploadBytesInFlight() const { return http_ ? http_->BodyBytesInFlight() : 0; }

void ContentServer::Handle(const HttpRequest& req, HttpAnswer& res) {
    // This is called from inside a C library, through which an exception must not pass, so std
    // exceptions end here as a 500.
    try {
        if (req.method == "GET" || req.method == "HEAD") return HandleGet(req, res);
        if (req.method == "POST") return HandlePost(req, res);
        Fail(res, 404, "not found");
    } catch (const std::exception& e) {
        res = HttpAnswer();
        InternalError(res, std::string("request failed: ") + e.what());
    }
}

void ContentServer::HandleGet(const HttpRequest& req, HttpAnswer& res) {
    const std::string& path = req.path;
    if (path == "/") return SetText(res, "tintora-server\n");  // the app's host probe
    if (path == communityBase_ || path == communityBase_ + "/") return HandleList(req, res);
    if (path == communityBase_ + "/liker.php") return HandleRateInfo(req, res);
    // Tried before the static files, so a content folder holding the same path cannot stand in for
    // a published image.
    const std::string filesPrefix = communityBase_ + "/files/";
    if (path.rfind(filesPrefix, 0) == 0) return HandleUploadedImage(path.substr(filesPrefix.size()), res);
    HandleStatic(path, res);
}

void ContentServer::HandlePost(const HttpRequest& req, HttpAnswer& res) {
    if (req.path == communityBase_ || req.path == communityBase_ + "/") return HandleUpload(req, res);
    if (req.path == communityBase_ + "/liker.php") return HandleRate(req, res);
    Fail(res, 404, "not found");
}

void ContentServer::HandleList(const HttpRequest& req, HttpAnswer& res) {
    if (!DigestEquals(readDigest_, req.Query("secret_key"))) return Fail(res, 403, "forbidden");
    const std::string by = req.Query("get_by");
    std::string body = "{\"files\":[";
    bool first = true;
    // Each entry is joined from text: `counts` must hold the JSON object up to the opening quote
    // of the URL, since only the address, the closing quote and the brace are added here. The
    // comma goes before each entry but the first, so no list ends in one.
    auto add = [&](const CommunityStore::Listed& listed) {
        if (!first) body += ',';
        first = false;
        body += listed.counts;
        body += filesUrl_;
        body += listed.file;
        body += "\"}";
    };
    if (by == "random") {
        body.reserve(RandomListSize * 160);
        store_.Random(RandomListSize, add);
    } else if (by == "top_list") {
        store_.Top(TopListSize, add);
    } else if (by == "picture_id" || by == "single") {
        const std::string picId = req.Query("pic_id");
        if (!IsValidName(picId)) return Fail(res, 400, "bad pic_id");
        if (by == "picture_id") {
            store_.RandomOfPicture(picId, PictureListSize, add);
        } else {
            const std::string fileName = req.Query("file_name");
            if (!IsValidName(fileName)) return Fail(res, 400, "bad file_name");
            // No match is not an error here: the answer is {"files":[]} with status 200, while
            // HandleRateInfo gives 404.
            if (std::optional<Publication> found = store_.Find(picId, fileName)) add(CommunityStore::ListedOf(*found));
        }
    } else {
        return Fail(res, 400, "unknown get_by");
    }
    body += "]}";
    SetText(res, std::move(body), "application/json");
}

void ContentServer::HandleRateInfo(const HttpRequest& req, HttpAnswer& res) {
    if (!DigestEquals(readDigest_, req.Query("secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = req.Query("pic_id");
    const std::string fileName = req.Query("file_name");
    if (!IsValidName(picId)) return Fail(res, 400, "bad pic_id");
    if (!IsValidName(fileName)) return Fail(res, 400, "bad file_name");
    std::optional<Publication> found = store_.Find(picId, fileName);
    if (!found) return Fail(res, 404, "no such publication");
    // Likes come first: 12 likes and 3 dislikes are sent as "12|3".
    SetText(res, Engine::FormatInt(found->likes) + "|" + Engine::FormatInt(found->dislikes));
}

void ContentServer::HandleRate(const HttpRequest& req, HttpAnswer& res) {
    std::optional<MultipartForm> form;
    if (!ReadForm(req, form, res)) return;
    if (!DigestEquals(writeDigest_, form->Value("secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = form->Value("picture_id");
    if (!IsValidName(picId)) return Fail(res, 400, "bad picture_id");
    const FormPart* like = form->One("likeimage");
    const FormPart* dislike = form->One("dislikeimage");
    // The first test refuses both or neither. The count also refuses repeats, such as two
    // likeimage parts beside one dislikeimage, whose sum is 3, whatever One returns for a repeated
    // name.
    if ((like != nullptr) == (dislike != nullptr) || form->Count("likeimage") + form->Count("dislikeimage") != 1)
        return Fail(res, 400, "send one of likeimage or dislikeimage");
    // The vote names its image through the part's file name, taken whole, without a ".png" ending
    // being cut off as an upload's is.
    const std::string& fileName = (like ? like : dislike)->fileName;
    if (!IsValidName(fileName)) return Fail(res, 400, "bad file name");
    std::string error;
    switch (store_.Rate(picId, fileName, like != nullptr, error)) {
        case CommunityStore::RateOutcome::Rated: return SetText(res, like ? "like counted\n" : "dislike counted\n");
        case CommunityStore::RateOutcome::NotFound: return Fail(res, 404, "no such publication");
        case CommunityStore::RateOutcome::Failed: return InternalError(res, error);
    }
}

void ContentServer::HandleUpload(const HttpRequest& req, HttpAnswer& res) {
    std::optional<MultipartForm> form;
    if (!ReadForm(req, form, res)) return;
    if (!DigestEquals(writeDigest_, form->Value("secret_key"))) return Fail(res, 403, "forbidden");
    const std::string picId = form->Value("picture_id");
    if (!IsValidName(picId)) return Fail(res, 400, "bad picture_id");
    const FormPart* image = form->One("myimage");
    if (!image) return Fail(res, 400, "send one image part named myimage");
    const std::string fileName = PngStem(image->fileName);
    if (fileName.empty()) return Fail(res, 400, "bad file name");
    // Still needed after the daemon's limit, which allows 64 KiB more: at 16 MiB, an image of 16
    // MiB + 1 KiB can arrive whole and is stopped here.
    if (image->content.size() > settings_.maxUploadBytes) return Fail(res, 413, "image too large");
    if (!LooksLikePng(image->content)) return Fail(res, 400, "not a PNG image");

    std::string error;
    switch (store_.Publish(picId, fileName, image->content, settings_.maxPublicationsPerPicture, error)) {
        case CommunityStore::PublishOutcome::Published: return SetText(res, ImageUrl(picId, fileName));
        case CommunityStore::PublishOutcome::PictureFull:
            return Fail(res, 507, "this picture holds as many publications as it may");
        case CommunityStore::PublishOutcome::Failed: return InternalError(res, error);
    }
}

void ContentServer::HandleUploadedImage(const std::string& rest, HttpAnswer& res) {
    // For "pic/cat.png" the first slash parts "pic" from "cat.png"; a further slash stays in the
    // second half and is left for IsValidName to judge.
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return Fail(res, 404, "not found");
    const std::string picId = rest.substr(0, slash);
    const std::string fileName = PngStem(rest.substr(slash + 1));
    // Only a published image: a file whose row never made it is not served.
    if (!IsValidName(picId) || fileName.empty() || !store_.Find(picId, fileName)) return Fail(res, 404, "not found");
    std::string error;
    if (!SetFile(res, store_.ImagePath(picId, fileName), "image/png", error))
        return error.empty() ? Fail(res, 404, "not found") : InternalError(res, error);
    // Uploaded bytes come from clients, so browsers are told to keep to image/png and not guess
    // another type, such as HTML.
    res.headers.emplace_back("X-Content-Type-Options", "nosniff");
}

void ContentServer::HandleStatic(const std::string& path, HttpAnswer& res) {
    std::optional<std::vector<std::string>> segments = SafeContentSegments(path);
    if (!segments) return Fail(res, 404, "not found");
    fs::path file(settings_.contentDir);
    // Appending with /= would replace the content folder if a segment were absolute, so only
    // segments passed by SafeContentSegments are joined. The call to back() below needs at least
    // one of them.
    for (const std::string& segment : *segments) file /= segment;
    std::string error;
    if (!SetFile(res, file.string(), ContentTypeFor(segments->back()), error))
        return error.empty() ? Fail(res, 404, "not found") : InternalError(res, error);
}

std::string ContentServer::ImageUrl(const std::string& picId, const std::string& fileName) const {
    return filesUrl_ + picId + "/" + fileName + ".png";
}

}  // namespace Tintora::Server
