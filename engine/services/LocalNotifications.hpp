#pragma once
// Notifications the app schedules for later, as a phone keeps them: on channels the user may
// switch off, at a wall-clock time, optionally repeating. The schedule lives in
// "notifications.json" in the data folder, so it outlasts the run.
//
// While the service is open, a frame hook checks once a second (wall clock, so --now holds)
// for notifications that are due: each is shown on the desktop (or logged without a
// notification server), a repeating one moves on to its next time after now, a one-off one
// becomes delivered.
//
// Nothing shows a notification while the app is closed. So at Open, a notification that came
// due while the app was away counts as the one the user started the app for: the latest of them
// is the last intent, kept for the whole run. Repeating ones are then moved past now and
// one-off ones are dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace Engine {

class DesktopNotifier;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none .. 4 high
    // The user's choice; registering a channel again keeps it.
    bool enabled = true;
};

struct LocalNotification {
    std::string title;
    std::string text;
    double fireTime = 0.0;        // wall clock, seconds since the Unix epoch
    double repeatInterval = 0.0;  // seconds; 0 fires once
    std::string smallIcon;
    std::string largeIcon;  // an icon name or path; shown when set, else smallIcon
    Color color = Color::clear();
    int number = 0;
    std::string intentData;  // handed back in the intent
};

enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

enum class PermissionStatus { NotAsked = 0, Allowed = 1, Denied = 2, Asked = 4 };

struct NotificationIntent {
    int id = 0;
    std::string channel;
    LocalNotification notification;
    double firedAt = 0.0;  // the due time it stands for
};

class LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.json";

    // The schedule is kept in `folder` (the data folder when empty).
    explicit LocalNotifications(std::string folder = {});
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // Reads the schedule (a broken file is logged and replaced), settles what came due while
    // closed and starts the due checks. Close saves and stops them.
    void Open();
    void Close();
    bool isOpen() const { return open_; }

    // Everything below needs the service open (an error is logged otherwise).
    void RegisterChannel(const NotificationChannel& channel);
    bool IsChannelEnabled(const std::string& channelId) const;
    // What the user sets in the system's notification settings.
    void SetChannelEnabled(const std::string& channelId, bool enabled);

    // Returns the new notification's id (from 1 up, never reused), or -1 with an error logged
    // (service not open, unknown channel, bad times).
    int Schedule(const LocalNotification& notification, const std::string& channelId);
    bool Cancel(int id);
    NotificationStatus Status(int id) const;
    std::optional<LocalNotification> Get(int id) const;

    std::optional<NotificationIntent> LastIntent() const { return lastIntent_; }

    // Asks the user once: the status is Asked until the next frame, then the permission answer.
    // An earlier answer stands.
    void RequestPermission();
    PermissionStatus permissionStatus() const { return permission_; }
    // How the user answers a request: Allowed (the default) or Denied; Asked leaves the
    // request unanswered, as a user who never looks at the prompt.
    void SetPermissionAnswer(PermissionStatus answer);

    // Waits until the desktop has every notification shown so far (tests, quitting).
    void Flush();

private:
    struct Entry {
        int id = 0;
        std::string channel;
        NotificationStatus status = NotificationStatus::Scheduled;
        LocalNotification notification;
    };

    bool RequireOpen(const char* what) const;
    void Tick();
    void CheckDue(double now);
    void Present(const Entry& entry);
    void Load();
    void Save() const;
    Entry* Find(int id);
    const Entry* Find(int id) const;
    const NotificationChannel* FindChannel(const std::string& id) const;

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    PermissionStatus permission_ = PermissionStatus::NotAsked;
    PermissionStatus answer_ = PermissionStatus::Allowed;
    std::optional<NotificationIntent> lastIntent_;
    double lastCheck_ = 0.0;
    bool checkedOnce_ = false;
    bool open_ = false;
    int hook_ = -1;
    std::unique_ptr<DesktopNotifier> notifier_;
};

}  // namespace Engine
