#pragma once
// The local content host and community server on 127.0.0.1: static files from a content root,
// the host probe on "/", and the community protocol under "/<data segment>/uploader".
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "tools/content-server/CommunityStore.hpp"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Tintora::Server {

struct ServerSettings {
    std::string contentDir;
    std::string dbPath;
    std::string uploadsDir;  // empty: "uploads" beside the database
    std::string publicUrl;   // empty: "http://" + the request's Host header
    std::string readKey;
    std::string writeKey;
    std::string dataSegment;
    size_t maxUploadBytes = 16u * 1024u * 1024u;
    bool logRequests = false;
};

class HttpServer;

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

    // Checks the settings, opens the database and makes the uploads folder.
    bool Open(std::string& error);
    // Binds 127.0.0.1:port (0 picks a free port); connections queue from here on.
    bool Bind(int port, std::string& error);
    // Serves on a thread of its own until Stop.
    bool Start(std::string& error);
    // Finishes the requests in hand and returns; safe to call more than once.
    void Stop();

    int Port() const { return port_; }
    const ServerSettings& Settings() const { return settings_; }

private:
    void HandleGet(const httplib::Request& req, httplib::Response& res);
    void HandlePost(const httplib::Request& req, httplib::Response& res);
    void HandleList(const httplib::Request& req, httplib::Response& res);
    void HandleRateInfo(const httplib::Request& req, httplib::Response& res);
    void HandleRate(const httplib::Request& req, httplib::Response& res);
    void HandleUpload(const httplib::Request& req, httplib::Response& res);
    void HandleUploadedImage(const std::string& rest, httplib::Response& res);
    void HandleStatic(const std::string& path, httplib::Response& res);

    std::string ImageUrl(const httplib::Request& req, const std::string& picId, const std::string& fileName) const;
    std::string ImagePath(const std::string& picId, const std::string& fileName) const;

    ServerSettings settings_;
    std::string readDigest_;
    std::string writeDigest_;
    std::string communityBase_;  // "/<data segment>/uploader"
    CommunityStore store_;
    std::unique_ptr<HttpServer> http_;
    std::thread thread_;
    std::atomic<bool> loopEnded_{false};
    int port_ = -1;
};

}  // namespace Tintora::Server
