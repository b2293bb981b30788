#pragma once
// The system share sheet: what to share, optionally straight to one app, and which target the
// user chose. The callback runs once, on the main thread.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

struct ShareRequest {
    std::string filePath;
    std::string subject;
    std::string text;
    std::string url;
    std::string targetApp;  // a phone app's package id; empty: the user picks
};

struct ShareResult {
    bool ok = false;
    std::string target;  // the target chosen: "clipboard", "folder", "save_as"; empty when cancelled
    std::string path;    // the copy written by "save_as"
    std::string error;
};

class IShareSheet {
public:
    using Callback = std::function<void(const ShareResult&)>;
    virtual ~IShareSheet() = default;

    virtual void Share(const ShareRequest& request, Callback done) = 0;
    virtual bool HasTargetApp(std::string_view appId) const = 0;
};

}  // namespace Engine
