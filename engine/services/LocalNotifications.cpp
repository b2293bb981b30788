/*
 * Channels, entries and the permission live in memory, and the methods that change what is stored
 * write the whole file again through Save. Open loads the file, settles what is overdue and then
 * adds the frame hook. From there Tick settles a pending permission request and passes the time to
 * CheckDue, which hands due entries to Present and so to DesktopNotifier. Nothing here takes a
 * lock, so the calls belong on the thread that runs the frame hooks.
 */
#include "engine/services/LocalNotifications.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/DesktopNotifier.hpp"
#include "engine/storage/ColorUtility.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Engine {
namespace {

constexpr const char* Tag = "Notifications: ";

// These names go into the file as well as the log. PermissionFromName must know the same spellings
// for Allowed and Denied, or a stored answer would be read back as NotAsked.
const char* PermissionName(PermissionStatus s) {
    switch (s) {
        case PermissionStatus::Allowed: return "allowed";
        case PermissionStatus::Denied: return "denied";
        case PermissionStatus::Asked: return "asked";
        case PermissionStatus::NotAsked: break;
    }
    return "not_asked";
}

PermissionStatus PermissionFromName(const std::string& s) {
    if (s == "allowed") return PermissionStatus::Allowed;
    if (s == "denied") return PermissionStatus::Denied;
    // A question left open when the app closed is asked again.
    return PermissionStatus::NotAsked;
}

// The first occurrence strictly after `now`.
double NextAfter(double fireTime, double interval, double now) {
    // First due at 100, every 60 seconds, now 250: floor(2.5) + 1 is 3 steps, giving 280. At
    // exactly 220 it is floor(2) + 1, again 280, so an occurrence falling on now is not returned a
    // second time.
    double steps = std::floor((now - fireTime) / interval) + 1.0;
    // At least one interval is added, even when now lies before fireTime.
    return fireTime + std::max(steps, 1.0) * interval;
}

// The last occurrence at or before `now` (fireTime <= now).
double LastAtOrBefore(double fireTime, double interval, double now) {
    // A one-off has a single occurrence, and this also keeps the division below away from zero.
    if (interval <= 0.0) return fireTime;
    // With 100, 60 and 250 this gives 100 + 2 * 60 = 220, the latest occurrence missed.
    return fireTime + std::floor((now - fireTime) / interval) * interval;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string folder) {
    if (folder.empty()) folder = Application::persistentDataPath();
    // With no data folder either, the bare file name is used, relative to the working directory.
    path_ = folder.empty() ? std::string(FileName) : folder + "/" + FileName;
}

LocalNotifications::~LocalNotifications() { Close(); }

void LocalNotifications::Open() {
    if (isOpen()) return;
    Load();
    // Close leaves the notifier in place, so opening again reuses it.
    if (!notifier_) notifier_ = std::make_unique<DesktopNotifier>();

    double now = WallClock::UnixSeconds();
    lastIntent_.reset();
    std::vector<Entry> kept;
    for (Entry& e : entries_) {
        // Delivered entries are left out here: their ids answer Delivered until the service is
        // next opened, and Unknown after that.
        if (e.status != NotificationStatus::Scheduled) continue;
        LocalNotification& n = e.notification;
        if (n.fireTime <= now) {
            double firedAt = LastAtOrBefore(n.fireTime, n.repeatInterval, now);
            // Compares the latest missed occurrence, not the first: a repeating entry that last
            // came due at 220 beats a one-off due at 200. On a tie the entry further down the list
            // wins. The intent is copied before fireTime moves on below, so it holds the time as
            // it was stored.
            if (!lastIntent_ || firedAt >= lastIntent_->firedAt)
                lastIntent_ = NotificationIntent{e.id, e.channel, n, firedAt};
            if (n.repeatInterval <= 0.0) continue;
            n.fireTime = NextAfter(n.fireTime, n.repeatInterval, now);
        }
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
    if (lastIntent_) {
        Log(std::string(Tag) + "started for notification " + std::to_string(lastIntent_->id) + " (" +
            lastIntent_->notification.title + ")");
    }
    // Has to come before Save, which writes nothing while the service is not open.
    open_ = true;
    Save();

    // Makes the first Tick check at once instead of waiting out a second.
    checkedOnce_ = false;
    hook_ = FrameHooks::Add(
        FramePhase::FrameStart, [this] { Tick(); }, 200);
}

void LocalNotifications::Close() {
    if (!isOpen()) return;
    FrameHooks::Remove(hook_);
    hook_ = -1;
    // Saved while open_ is still true, for the same reason as in Open.
    Save();
    open_ = false;
    // Waits for notifications already handed to the worker, so closing can take as long as the
    // notification server does.
    Flush();
}

void LocalNotifications::Flush() {
    // There is no notifier until the first Open, and then nothing to wait for.
    if (notifier_) notifier_->WaitIdle();
}

bool LocalNotifications::RequireOpen(const char* what) const {
    if (!open_) LogError(std::string(Tag) + what + " before Open");
    return open_;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (!RequireOpen("channel registration")) return;
    if (channel.id.empty()) {
        LogError(std::string(Tag) + "a channel needs an id");
        return;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it == channels_.end()) {
        channels_.push_back(channel);
    } else {
        // Read before the assignment below overwrites it. Name, description and importance come
        // from the new registration.
        bool enabled = it->enabled;
        *it = channel;
        it->enabled = enabled;
    }
    Save();
}

bool LocalNotifications::IsChannelEnabled(const std::string& channelId) const {
    const NotificationChannel* c = FindChannel(channelId);
    // An unknown channel counts as switched off, so an entry whose channel is not in the file is
    // logged by Present and not shown.
    return c && c->enabled;
}

void LocalNotifications::SetChannelEnabled(const std::string& channelId, bool enabled) {
    if (!RequireOpen("channel setting")) return;
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    if (it == channels_.end()) {
        LogError(std::string(Tag) + "no channel '" + channelId + "'");
        return;
    }
    it->enabled = enabled;
    Save();
}

int LocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
    if (!RequireOpen("schedule")) return -1;
    if (!FindChannel(channelId)) {
        LogError(std::string(Tag) + "no channel '" + channelId + "' to schedule '" + notification.title + "' on");
        return -1;
    }
    // Infinity and NaN are refused first, because NaN would slip through the comparisons that
    // follow. An interval of 0 means once, 0.5 is refused and 1 is the shortest repeat, matching
    // the check that runs once a second. A fireTime in the past is accepted and comes due at the
    // next check.
    if (!std::isfinite(notification.fireTime) || !std::isfinite(notification.repeatInterval) ||
        notification.repeatInterval < 0.0 || (notification.repeatInterval > 0.0 && notification.repeatInterval < 1.0)) {
        LogError(std::string(Tag) + "bad fire time or repeat interval for '" + notification.title + "'");
        return -1;
    }
    Entry e;
    // Goes up even if the entry is cancelled later, and is saved with the schedule, so ids
    // continue across runs.
    e.id = nextId_++;
    e.channel = channelId;
    e.notification = notification;
    entries_.push_back(std::move(e));
    Save();
    return entries_.back().id;
}

bool LocalNotifications::Cancel(int id) {
    if (!RequireOpen("cancel")) return false;
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // Delivered entries can be cancelled too, as the search does not look at the status. A second
    // call with the same id returns false.
    if (it == entries_.end()) return false;
    entries_.erase(it);
    Save();
    return true;
}

NotificationStatus LocalNotifications::Status(int id) const {
    const Entry* e = Find(id);
    return e ? e->status : NotificationStatus::Unknown;
}

std::optional<LocalNotification> LocalNotifications::Get(int id) const {
    const Entry* e = Find(id);
    if (!e) return std::nullopt;
    return e->notification;
}

void LocalNotifications::RequestPermission() {
    if (!RequireOpen("permission request")) return;
    if (permission_ == PermissionStatus::Allowed || permission_ == PermissionStatus::Denied) return;
    // Only marks the request; Tick turns it into an answer. There is no Save, because an open
    // request is stored as not asked anyway.
    permission_ = PermissionStatus::Asked;
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus answer) {
    // NotAsked is no answer: taking it would let Tick put a pending request back to never asked.
    if (answer != PermissionStatus::Allowed && answer != PermissionStatus::Denied &&
        answer != PermissionStatus::Asked) {
        LogError(std::string(Tag) + "a permission answer is allowed, denied or none (asked)");
        return;
    }
    // Read by Tick while a request is pending. A permission already settled does not change with
    // it.
    answer_ = answer;
}

void LocalNotifications::Tick() {
    // While answer_ is Asked the request stays pending from frame to frame, until
    // SetPermissionAnswer supplies a real answer.
    if (permission_ == PermissionStatus::Asked && answer_ != PermissionStatus::Asked) {
        permission_ = answer_;
        Log(std::string(Tag) + "permission " + PermissionName(permission_));
        Save();
    }
    double now = WallClock::UnixSeconds();
    // A clock set back (--now, tests) starts the second over.
    if (checkedOnce_ && now - lastCheck_ < 1.0 && now >= lastCheck_) return;
    checkedOnce_ = true;
    lastCheck_ = now;
    CheckDue(now);
}

void LocalNotifications::CheckDue(double now) {
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.status != NotificationStatus::Scheduled || e.notification.fireTime > now) continue;
        // Runs before fireTime moves. An entry that Present only logs, because of its channel or
        // the permission, still moves on or becomes delivered below, so it is not held back for
        // later.
        Present(e);
        if (e.notification.repeatInterval > 0.0) {
            // Counts from the planned time and not from now, so a late check does not shift the
            // rhythm. Several missed occurrences are shown as one.
            e.notification.fireTime = NextAfter(e.notification.fireTime, e.notification.repeatInterval, now);
        } else {
            e.status = NotificationStatus::Delivered;
        }
        changed = true;
    }
    // One write covers everything that came due in this check.
    if (changed) Save();
}

void LocalNotifications::Present(const Entry& e) {
    const LocalNotification& n = e.notification;
    if (!IsChannelEnabled(e.channel)) {
        Log(std::string(Tag) + "channel '" + e.channel + "' is off, not showing: " + n.title);
        return;
    }
    // Only a refusal holds a notification back; with NotAsked or Asked it is shown.
    if (permission_ == PermissionStatus::Denied) {
        Log(std::string(Tag) + "not allowed, not showing: " + n.title);
        return;
    }
    // The notifier exists by now, as Open creates it before adding the hook that leads here.
    notifier_->Show(n.title, n.text, n.largeIcon.empty() ? n.smallIcon : n.largeIcon);
}

// The pointer goes into the vector, so it is good only until entries_ is next changed by adding or
// erasing.
LocalNotifications::Entry* LocalNotifications::Find(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const LocalNotifications::Entry* LocalNotifications::Find(int id) const {
    return const_cast<LocalNotifications*>(this)->Find(id);
}

const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    return it == channels_.end() ? nullptr : &*it;
}

void LocalNotifications::Load() {
    // Starts from defaults, so opening again takes the file's state and not leftovers of the last
    // session. answer_ is not stored and keeps its value.
    channels_.clear();
    entries_.clear();
    nextId_ = 1;
    permission_ = PermissionStatus::NotAsked;
    FileData data = ReadFile(path_);
    if (!data) {
        // A file that does not exist is the normal first run and is not logged.
        if (!data.notFound) LogError(std::string(Tag) + data.error);
        return;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below and ends in the same catch as a bad field.
    Json root = Json::parse(*data.bytes, nullptr, false);
    try {
        if (!root.is_object()) throw std::runtime_error("not a JSON object");
        nextId_ = std::max(1, root.value("nextId", 1));
        permission_ = PermissionFromName(root.value("permission", std::string()));
        for (const Json& c : root.value("channels", Json::array())) {
            NotificationChannel ch;
            // at() throws when the key is missing, so an entry without its id rejects the whole
            // file; value() fills in a default for the optional keys.
            ch.id = c.at("id").get<std::string>();
            ch.name = c.value("name", std::string());
            ch.description = c.value("description", std::string());
            ch.importance = c.value("importance", 3);
            ch.enabled = c.value("enabled", true);
            channels_.push_back(std::move(ch));
        }
        for (const Json& j : root.value("notifications", Json::array())) {
            Entry e;
            e.id = j.at("id").get<int>();
            e.channel = j.at("channel").get<std::string>();
            // Any other word, or none, reads as scheduled.
            e.status = j.value("status", std::string("scheduled")) == "delivered" ? NotificationStatus::Delivered
                                                                                  : NotificationStatus::Scheduled;
            LocalNotification& n = e.notification;
            n.title = j.value("title", std::string());
            n.text = j.value("text", std::string());
            n.fireTime = j.at("fireTime").get<double>();
            n.repeatInterval = j.value("repeatInterval", 0.0);
            n.smallIcon = j.value("smallIcon", std::string());
            n.largeIcon = j.value("largeIcon", std::string());
            // The file holds the colour's digits without the '#' that the parser is given here. An
            // unreadable colour becomes clear and does not reject the file.
            if (!ColorUtility::TryParseHtmlString("#" + j.value("color", std::string("00000000")), n.color))
                n.color = Color::clear();
            n.number = j.value("number", 0);
            n.intentData = j.value("intentData", std::string());
            if (!std::isfinite(n.fireTime) || !std::isfinite(n.repeatInterval) || n.repeatInterval < 0.0)
                throw std::runtime_error("bad times in notification " + std::to_string(e.id));
            // Keeps new ids above those in the file: with a stored nextId of 3 and an entry 7, the
            // next id is 8.
            nextId_ = std::max(nextId_, e.id + 1);
            entries_.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        LogError(std::string(Tag) + path_ + " is broken (" + ex.what() + "), starting with no notifications");
        // Drops what was read before the error, so half a schedule is never used.
        channels_.clear();
        entries_.clear();
        permission_ = PermissionStatus::NotAsked;
    }
}

void LocalNotifications::Save() const {
    // Open and Close rely on this guard, and place their own Save calls where open_ is true.
    if (!open_) return;
    Json root = Json::object();
    root["nextId"] = nextId_;
    // A pending request is stored as not asked, so the next run can ask again.
    root["permission"] =
        PermissionName(permission_ == PermissionStatus::Asked ? PermissionStatus::NotAsked : permission_);
    Json channels = Json::array();
    for (const NotificationChannel& c : channels_) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"enabled", c.enabled}});
    }
    root["channels"] = std::move(channels);
    Json list = Json::array();
    for (const Entry& e : entries_) {
        const LocalNotification& n = e.notification;
        list.push_back({{"id", e.id},
                        {"channel", e.channel},
                        {"status", e.status == NotificationStatus::Delivered ? "delivered" : "scheduled"},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", n.fireTime},
                        {"repeatInterval", n.repeatInterval},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"color", ColorUtility::ToHtmlStringRGBA(n.color)},
                        {"number", n.number},
                        {"intentData", n.intentData}});
    }
    root["notifications"] = std::move(list);
    // Invalid UTF-8 in a title or text is written as the replacement character; the default
    // handler would throw out of Save.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    // A failed write is logged and the state in memory stays, so the next Save writes all of it
    // again.
    if (FileResult r = AtomicWrite(path_, text); !r) LogError(std::string(Tag) + r.error);
}

}  // namespace Engine
