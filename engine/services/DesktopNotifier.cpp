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
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool DesktopNotifier::SessionBusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void DesktopNotifier::Show(const std::string& title, const std::string& text, const std::string& icon) {
    if (!SessionBusAvailable()) {
        LogInstead("no notification server", title, text);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({title, text, icon});
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void DesktopNotifier::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void DesktopNotifier::Work() {
    const std::string& product = Application::productName();
    bool ready = notify_init(product.empty() ? "Tintora" : product.c_str());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;
        Message m = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        if (!ready) {
            LogInstead("notifications unavailable", m.title, m.text);
        } else {
            NotifyNotification* n =
                notify_notification_new(m.title.c_str(), m.text.c_str(), m.icon.empty() ? nullptr : m.icon.c_str());
            GError* error = nullptr;
            if (!notify_notification_show(n, &error)) {
                LogInstead(error ? error->message : "not shown", m.title, m.text);
                if (error) g_error_free(error);
            }
            g_object_unref(G_OBJECT(n));
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    lock.unlock();
    if (ready) notify_uninit();
}

}  // namespace Engine
