#pragma once
// The local content host and community server on 127.0.0.1: static files from a content root,
// the host probe on "/", and the community protocol under "/<data segment>/uploader".
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "tools/content-server/CommunityStore.hpp"

namespace Tintora::Server {

struct ServerSettings {
    std::string contentDir;
    std::string dbPath;
    std::string uploadsDir;  // empty: "uploads" beside the database
    // The address image URLs in answers start with, as clients reach this server; empty:
    // "http://127.0.0.1:<port>". Never taken from a request.
    std::string publicUrl;
    std::string readKey;
    std::string writeKey;
    std::string dataSegment;
    size_t maxUploadBytes = 16u * 1024u * 1024u;
    size_t maxPublicationsPerPicture = 1000;
    // Upload bytes all requests may hold at once; 0: the larger of 256 MiB and four uploads.
    size_t maxUploadBytesInFlight = 0;
    std::string accessLogPath;  // empty: no access log (errors are logged all the same)

    unsigned threads = 0;  // 0: one per core, at most 8
    unsigned maxConnections = 4096;
    unsigned maxConnectionsPerClient = 1024;
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{60000};
};

class AccessLog;
class HttpDaemon;
struct HttpRequest;
struct HttpAnswer;

class ContentServer {
public:
    // How many publications each list answer holds at most.
    static constexpr int RandomListSize = 60;
    static constexpr int TopListSize = 60;
    static constexpr int PictureListSize = 10;

    explicit ContentServer(ServerSettings settings);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Checks the settings, opens the database, the uploads folder and the access log.
    bool Open(std::string& error);
    // Binds 127.0.0.1:port (0 picks a free port); connections queue from here on.
    bool Bind(int port, std::string& error);
    // Serves on threads of its own until Stop.
    bool Start(std::string& error);
    // Closes every connection and returns; safe to call more than once.
    void Stop();

    int Port() const { return port_; }
    const ServerSettings& Settings() const { return settings_; }
    // The address image URLs start with.
    const std::string& PublicUrl() const { return publicUrl_; }
    size_t OpenConnections() const;
    size_t UploadBytesInFlight() const;

private:
    void Handle(const HttpRequest& req, HttpAnswer& res);
    void HandleGet(const HttpRequest& req, HttpAnswer& res);
    void HandlePost(const HttpRequest& req, HttpAnswer& res);
    void HandleList(const HttpRequest& req, HttpAnswer& res);
    void HandleRateInfo(const HttpRequest& req, HttpAnswer& res);
    void HandleRate(const HttpRequest& req, HttpAnswer& res);
    void HandleUpload(const HttpRequest& req, HttpAnswer& res);
    void HandleUploadedImage(const std::string& rest, HttpAnswer& res);
    void HandleStatic(const std::string& path, HttpAnswer& res);

    std::string ImageUrl(const std::string& picId, const std::string& fileName) const;

    ServerSettings settings_;
    std::string readDigest_;
    std::string writeDigest_;
    std::string communityBase_;  // "/<data segment>/uploader"
    std::string publicUrl_;
    std::string filesUrl_;  // publicUrl_ + communityBase_ + "/files/"
    CommunityStore store_;
    std::unique_ptr<AccessLog> accessLog_;
    std::unique_ptr<HttpDaemon> http_;
    int port_ = -1;
};

}  // namespace Tintora::Server
