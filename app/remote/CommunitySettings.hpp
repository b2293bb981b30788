#pragma once
// Where the community server is and how to talk to it: the two access keys, the data path
// segment and the time-outs, as "community.json" holds them, and the content host of the run.
#include <string>
#include <string_view>

namespace Tintora::Remote {

struct CommunitySettings {
    std::string readKey;
    std::string writeKey;
    std::string dataSegment = "community";
    int listTimeout = 4;     // seconds, every list request
    int likeTimeout = 5;     // seconds, like counts and likes
    int uploadTimeout = 60;  // seconds, one upload
    int imageTimeout = 5;    // seconds, a publication's image for the profile
    int maxListFiles = 500;  // entries kept of one list answer

    template <class V>
    void Visit(V& v) {
        v("readKey", readKey);
        v("writeKey", writeKey);
        v("dataSegment", dataSegment);
        v("listTimeout", listTimeout);
        v("likeTimeout", likeTimeout);
        v("uploadTimeout", uploadTimeout);
        v("imageTimeout", imageTimeout);
        v("maxListFiles", maxListFiles);
    }
};

class CommunityEndpoint {
public:
    // The settings of the run; read from "community.json" the first time they are asked for.
    static CommunitySettings& Settings();
    static void SetSettings(const CommunitySettings& settings);
    // The content host whose place the session's host override takes.
    static void SetDefaultHost(std::string host);
    static const std::string& DefaultHost();

    // The host of every request: the session's override when one is set, else the default host.
    static std::string Host();
    // Host + "/" + data segment + path ("https://" unless the host names its own scheme).
    static std::string Url(std::string_view path);
    static std::string ReadDigest();
    static std::string WriteDigest();

    // A picture id or an uploader's file name the server accepts: 1 to 128 of letters,
    // digits, '_' and '-'.
    static bool IsValidId(std::string_view text);

    // Back to "community.json" on next use (tests).
    static void Reset();
};

}  // namespace Tintora::Remote
