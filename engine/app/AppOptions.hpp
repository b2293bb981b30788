#pragma once
// The command line of the app:
//   tintora [--data-dir DIR] [--host URL] [--size WxH] [--headless] [--script FILE [--fast]]
//           [--lang CODE] [--scene NAME] [--now DATETIME] [--safe-area L,T,R,B] [--tablet]
//           [--ads always|never|fail]
// Values the engine does not use itself (host, language, safe area) are kept for the app.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.hpp"

namespace Engine {

struct AppOptions {
    // Insets from each edge in screen pixels.
    struct SafeArea {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    std::optional<std::string> dataDir;
    std::optional<std::string> host;
    int width = 540;  // window coordinates
    int height = 960;
    bool headless = false;
    std::optional<std::string> script;
    bool fast = false;
    std::optional<std::string> lang;
    std::optional<std::string> scene;
    std::optional<DateTime> now;
    std::optional<SafeArea> safeArea;
    // Lay out as on a tablet, whatever the window's shape.
    bool tablet = false;
    // Ad fill of the desktop ads stand-in: "always", "never" or "fail".
    std::optional<std::string> ads;
    bool help = false;

    // Reads the arguments after the program name. On a bad or unknown option returns false
    // with `error` saying which.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage(std::string_view program = "tintora");
};

}  // namespace Engine
