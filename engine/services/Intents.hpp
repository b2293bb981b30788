#pragma once
// Hands links and folders to the desktop: web pages and mail links open in the user's browser
// and mail program through the opener (xdg-open), which is started without a shell.
#include <string>
#include <string_view>

namespace Engine {

class Intents {
public:
    // Opens an http, https or mailto link. Any other scheme is refused with an error logged.
    // True when the opener was started; it is not waited for.
    static bool OpenUrl(std::string_view url);
    // A store page is a web page on the desktop.
    static bool OpenStorePage(std::string_view url);
    // The desktop has no settings page per app: the nearest thing is the app's data folder.
    static bool OpenAppSettings();
    // Opens a local folder or file with the desktop's default program.
    static bool OpenPath(const std::string& path);

    // The program given the link as its only argument ("xdg-open" unless set).
    static void SetOpenerProgram(std::string program);
    static const std::string& openerProgram();

    // True for a link OpenUrl accepts: a scheme of http, https or mailto (any case), no
    // control characters.
    static bool IsAllowedUrl(std::string_view url);
};

}  // namespace Engine
