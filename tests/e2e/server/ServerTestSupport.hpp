#pragma once
// A fresh folder per test and a real server on a free loopback port, in-process or as a child.
#include <httplib.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/content-server/ContentServer.hpp"

namespace ServerTest {

inline const std::string ReadKey = "TestRead01";
inline const std::string WriteKey = "TestWrite1";
inline const std::string Segment = "community";

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// Every regular file under `dir`, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const std::filesystem::path& dir);

// Bytes that pass as a PNG image: the signature, then `tag`.
std::string PngBytes(const std::string& tag, size_t size = 0);

// A server with its own content folder, database and uploads folder in a temp folder.
class LocalServer {
public:
    explicit LocalServer(const std::filesystem::path& root, size_t maxUploadBytes = 16u * 1024u * 1024u,
                         const std::string& publicUrl = "");
    // The same with settings changed by `tweak` before the server opens.
    LocalServer(const std::filesystem::path& root, const std::function<void(Tintora::Server::ServerSettings&)>& tweak);
    ~LocalServer();

    bool ok() const { return error.empty(); }
    int port() const { return server ? server->Port() : -1; }
    std::unique_ptr<httplib::Client> Client() const;
    std::string ContentDir() const { return (root_ / "content").string(); }
    std::string UploadsDir() const { return (root_ / "state" / "uploads").string(); }
    std::string DbPath() const { return (root_ / "state" / "community.db").string(); }

    std::string error;
    std::unique_ptr<Tintora::Server::ContentServer> server;

private:
    std::filesystem::path root_;
};

// The community requests exactly as the app's clients send them.
std::string ListPath(const std::string& query, const std::string& readKey = ReadKey);
httplib::Result Upload(httplib::Client& client, const std::string& picId, const std::string& userId,
                       const std::string& png, const std::string& writeKey = WriteKey);
httplib::Result Rate(httplib::Client& client, const std::string& picId, const std::string& fileName, bool like,
                     const std::string& writeKey = WriteKey);
httplib::Result RateInfo(httplib::Client& client, const std::string& picId, const std::string& fileName,
                         const std::string& readKey = ReadKey);

// tintora-server run as a child process with its output piped to us.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The first line of stdout (waits at most 20 s); empty when the process ended without one.
    std::string FirstLine();
    // Sends `signal` and waits for the exit; the exit status, or -1 when it did not end normally.
    int Signal(int signal);
    // Waits for the exit (20 s at most) and returns the status, -1 when killed.
    int Wait();
    std::string Stderr();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outBuffer_;
    int status_ = -2;
};

}  // namespace ServerTest
