#pragma once
// Puts notifications on the desktop through the notification server (libnotify). The calls to
// the server run on a worker thread, so a slow or missing server never holds up a frame;
// without a session bus (headless, a service) the notification is logged instead.
#include <string>

#include "engine/routine/WorkQueue.hpp"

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
    void ShowNow(const std::string& title, const std::string& text, const std::string& icon);

    // A queue of its own: a server that does not answer holds up no other background work.
    WorkQueue queue_{"notifications"};
    bool used_ = false;  // a notification was handed to the queue; main thread only
    // The queue's thread only: the server is greeted with the first notification.
    bool greeted_ = false;
    bool ready_ = false;
};

}  // namespace Engine
