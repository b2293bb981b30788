/*
 * Runs the server for the tests and sends it their requests. LocalServer starts it inside the test
 * process from a root folder, such as one made by TempFolder, and hands out HTTP clients for its
 * port; the request helpers add the key as an MD5 digest. ServerProcess instead spawns the server
 * program and deals with it through two pipes, signals and its exit status. A failed start shows
 * in LocalServer's error, or as -1 from ServerProcess::Wait, so a test has to look before going
 * on.
 */
#include "ServerTestSupport.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "tools/content-server/Md5.hpp"

extern char** environ;

namespace ServerTest {

namespace fs = std::filesystem;

// A client writing a body the server has already refused gets EPIPE; as in any network
// client, that is an error to report, not a reason for the test program to die.
const bool kIgnoreBrokenPipes = [] {
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}();

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-server-XXXXXX";
    // mkdtemp rewrites the X's in place, so it gets a writable copy with its own terminator. On
    // failure path_ stays empty, which tells the destructor there is nothing to remove.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FilesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string PngBytes(const std::string& tag, size_t size) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + tag;
    // Padding only lengthens: PngBytes("ab", 12) has 8 + 2 = 10 bytes and gains two, while the
    // default size of 0 leaves the bytes as they are.
    if (bytes.size() < size) bytes.resize(size, 'x');
    return bytes;
}

LocalServer::LocalServer(const fs::path& root, size_t maxUploadBytes, const std::string& publicUrl)
    : LocalServer(root, [&](Tintora::Server::ServerSettings& s) {
          s.maxUploadBytes = maxUploadBytes;
          s.publicUrl = publicUrl;
      }) {}

LocalServer::LocalServer(const fs::path& root, const std::function<void(Tintora::Server::ServerSettings&)>& tweak)
    : root_(root) {
    fs::create_directories(root_ / "content");
    Tintora::Server::ServerSettings s;
    s.contentDir = ContentDir();
    s.dbPath = DbPath();
    s.readKey = ReadKey;
    s.writeKey = WriteKey;
    s.dataSegment = Segment;
    // The tweak runs last, so it can override any default above. ContentDir() and DbPath() are
    // worked out from root_ and do not follow a changed path.
    if (tweak) tweak(s);
    server = std::make_unique<Tintora::Server::ContentServer>(s);
    std::string e;
    // The steps stop at the first failure. A failure without a message still needs a text, since
    // ok() takes an empty error for success.
    if (!server->Open(e) || !server->Bind(0, e) || !server->Start(e)) error = e.empty() ? "start failed" : e;
}

LocalServer::~LocalServer() {
    if (server) server->Stop();
}

std::unique_ptr<httplib::Client> LocalServer::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port());
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    client->set_write_timeout(10);
    return client;
}

std::string ListPath(const std::string& query, const std::string& readKey) {
    return "/" + Segment + "/uploader/?" + query + "&secret_key=" + Tintora::Server::Md5Hex(readKey);
}

httplib::Result Upload(httplib::Client& client, const std::string& picId, const std::string& userId,
                       const std::string& png, const std::string& writeKey) {
    httplib::MultipartFormDataItems items = {
        {"myimage", png, userId + ".png", "image/png"},
        {"secret_key", Tintora::Server::Md5Hex(writeKey), "", ""},
        {"picture_id", picId, "", ""},
    };
    return client.Post(("/" + Segment + "/uploader/").c_str(), items);
}

// The vote is the name of the first part, whose body is empty. The publication is named by that
// part's file name, sent as given, whereas Upload adds .png to the user id.
httplib::Result Rate(httplib::Client& client, const std::string& picId, const std::string& fileName, bool like,
                     const std::string& writeKey) {
    httplib::MultipartFormDataItems items = {
        {like ? "likeimage" : "dislikeimage", "", fileName, "text/txt"},
        {"secret_key", Tintora::Server::Md5Hex(writeKey), "", ""},
        {"picture_id", picId, "", ""},
    };
    return client.Post(("/" + Segment + "/uploader/liker.php").c_str(), items);
}

httplib::Result RateInfo(httplib::Client& client, const std::string& picId, const std::string& fileName,
                         const std::string& readKey) {
    return client.Get(("/" + Segment + "/uploader/liker.php?pic_id=" + picId + "&file_name=" + fileName +
                       "&secret_key=" + Tintora::Server::Md5Hex(readKey))
                          .c_str());
}

namespace {

// Reads until nothing is left: end of file and, on a non-blocking pipe, no data yet both end the
// loop. The caller cannot tell which, so FirstLine looks at POLLHUP as well.
void Drain(int fd, std::string* into) {
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        if (into) into->append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> all = {TINTORA_SERVER_BIN};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // The child has its own copies by now, and the parent must drop its write ends: with one still
    // open here the pipe would never report its end, and FirstLine would sit out its 20 seconds.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

ServerProcess::~ServerProcess() {
    // A status_ of -2 means the child has not been reaped. Once it has, its pid may belong to
    // another process, so no signal may be sent.
    if (pid_ > 0 && status_ == -2) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

std::string ServerProcess::FirstLine() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (outBuffer_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            size_t before = outBuffer_.size();
            Drain(out_, &outBuffer_);
            // A hang-up alone does not end the wait, as output may have been read in the same
            // round; only a round that adds nothing does. The buffer is kept, so a later call
            // gives the same line.
            if (outBuffer_.size() == before && (p.revents & POLLHUP)) break;
        }
    }
    size_t nl = outBuffer_.find('\n');
    return nl == std::string::npos ? std::string() : outBuffer_.substr(0, nl);
}

int ServerProcess::Signal(int signal) {
    if (pid_ > 0 && status_ == -2) ::kill(pid_, signal);
    return Wait();
}

int ServerProcess::Wait() {
    if (pid_ <= 0) return -1;
    if (status_ == -2) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int raw = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pid_, &raw, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (done == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &raw, 0);
            status_ = -1;
        } else {
            // Exit code 3 gives 3, and a death by signal gives -1. The result is stored because a
            // child can be reaped only once; later calls return it.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
    }
    return status_;
}

std::string ServerProcess::Stderr() {
    std::string text;
    if (err_ >= 0) Drain(err_, &text);
    return text;
}

}  // namespace ServerTest
