#pragma once
// Puts notifications on the desktop through the notification server (libnotify). The calls to
// the server run on a worker thread, so a slow or missing server never holds up a frame;
// without a session bus (headless, a service) the notification is logged instead.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class DesktopNotifier {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Show(const std::string& title, const std::string& text, const std::string& icon);
    // Returns once every notification handed over so far has been shown or logged.
    void WaitIdle();

    // A session bus to reach a server on: $DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus.
    static bool SessionBusAvailable();

private:
    struct Message {
        std::string title, text, icon;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Message> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace Engine
