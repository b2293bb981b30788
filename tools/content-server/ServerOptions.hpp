#pragma once
// The command line of tintora-server.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content-server/ContentServer.hpp"

namespace Tintora::Server {

struct ServerOptions {
    int port = 8780;
    std::string contentDir;
    std::string dbPath;
    std::string uploadsDir;
    std::string publicUrl;
    std::string configPath;
    std::optional<std::string> readKey;
    std::optional<std::string> writeKey;
    std::optional<std::string> dataSegment;
    std::optional<size_t> maxUploadBytes;
    std::optional<size_t> maxPerPicture;
    std::string accessLogPath;
    std::optional<unsigned> threads;
    std::optional<unsigned> maxConnections;
    std::optional<unsigned> maxConnectionsPerClient;
    std::optional<unsigned> idleTimeoutMs;
    std::optional<unsigned> headerTimeoutMs;
    std::optional<unsigned> bodyTimeoutMs;
    bool help = false;

    // False with `error` set for an unknown option, a missing or bad value, or a missing
    // --content or --db.
    static bool Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
    static std::string Usage(std::string_view program);

    // The server's settings: the community config (--config, else the one beside the content
    // root, else the shipped values), then the key and segment options over it.
    bool ToSettings(ServerSettings& out, std::string& error) const;
};

}  // namespace Tintora::Server
