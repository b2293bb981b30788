#pragma once
// The community settings the app and this server share: the two access keys and the data
// path segment. Their shipped values live in assets/config/community.json.
#include <string>

namespace Tintora::Server {

struct CommunityConfig {
    std::string readKey;
    std::string writeKey;
    std::string dataSegment;

    // The values of the shipped community.json, for a server started without it.
    static CommunityConfig Defaults();

    // Reads {"readKey","writeKey","dataSegment"}; a key the file leaves out keeps the value of
    // `out`. False with `error` set when the file cannot be read or holds a bad value.
    static bool Load(const std::string& path, CommunityConfig& out, std::string& error);

    // The config file that sits beside a content root (DIR/../config/community.json), or empty
    // text when there is none.
    static std::string FindBesideContent(const std::string& contentDir);
};

}  // namespace Tintora::Server
