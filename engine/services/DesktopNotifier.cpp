/*
 * Splits the work between two threads. Show runs on the caller's thread, looks for a session bus
 * and either logs the text or posts a job; ShowNow runs on the queue's thread, starts libnotify
 * with the first job and shows the notification. The greeted_ and ready_ flags are touched by
 * queued jobs alone, so they need no lock.
 */
#include "engine/services/DesktopNotifier.hpp"

#include <libnotify/notify.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace Engine {
namespace {

void LogInstead(const std::string& reason, const std::string& title, const std::string& text) {
    Log("Notification (" + reason + "): " + title + " | " + text);
}

}  // namespace

DesktopNotifier::~DesktopNotifier() {
    // The farewell runs on the queue's thread after the last notification, as the greeting did.
    if (used_)
        queue_.Post([this] {
            // Skipped when notify_init failed, since there is then nothing to shut down.
            if (ready_) notify_uninit();
        });
    queue_.Close();
}

bool DesktopNotifier::SessionBusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    // With XDG_RUNTIME_DIR=/run/user/1000 this wants a socket at /run/user/1000/bus; an ordinary
    // file there does not count.
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void DesktopNotifier::Show(const std::string& title, const std::string& text, const std::string& icon) {
    if (!SessionBusAvailable()) {
        LogInstead("no notification server", title, text);
        return;
    }
    used_ = true;
    // The strings are captured by value because the caller's may be gone when the job runs.
    queue_.Post([this, title, text, icon] { ShowNow(title, text, icon); });
}

void DesktopNotifier::WaitIdle() { queue_.WaitAll(); }

void DesktopNotifier::ShowNow(const std::string& title, const std::string& text, const std::string& icon) {
    if (!greeted_) {
        // Set before the outcome is known, so a failed start is not tried again and later
        // notifications go straight to the log.
        greeted_ = true;
        const std::string& product = Application::productName();
        ready_ = notify_init(product.empty() ? "Tintora" : product.c_str());
    }
    if (!ready_) {
        LogInstead("notifications unavailable", title, text);
        return;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        LogInstead(error ? error->message : "not shown", title, text);
        if (error) g_error_free(error);
    }
    // Drops the reference from notify_notification_new, whether or not showing succeeded.
    g_object_unref(G_OBJECT(n));
}

}  // namespace Engine
