/*
 * Holds one process-wide map of typed values and mirrors it to a JSON file. Open loads the file
 * and registers three triggers, end of frame, pause and quit, that lead to Save; setters and
 * deletes only touch the map and mark it dirty, so disk work waits for a trigger or a direct Save.
 * Two flags set while reading decide what Save must do before it may replace the file: read it
 * again, or copy it aside. Public calls take the same lock, and a failed save leaves the map dirty
 * for a later try.
 */
#include "engine/storage/Prefs.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/NumberFormat.hpp"

namespace Engine {
namespace {
using Json = nlohmann::ordered_json;
using Value = std::variant<int, float, std::string>;

struct State {
    // Recursive because calls nest under the lock: Open runs Close, which runs Save, and each
    // locks again.
    std::recursive_mutex mutex;
    // std::less<> lets find take a string_view without building a std::string for the lookup.
    std::map<std::string, Value, std::less<>> values;
    std::string folder;
    bool open = false;
    bool dirty = false;
    // After a failed save the end-of-frame hook waits for the next change before trying again,
    // so a broken disk gives one error per change, not one per frame.
    bool failedSinceChange = false;
    // The file exists but could not be read: nothing is written over it until it reads again.
    bool unreadable = false;
    // Some entries of the file could not be read: the original is copied aside before the
    // first overwrite, so they are not lost.
    bool keepCopy = false;
    int frameHook = -1;
    Event<bool>::Id pauseSub = 0;
    Event<>::Id quitSub = 0;
};

State& S() {
    static State s;
    return s;
}

std::string PathIn(const std::string& folder) { return folder + "/" + Prefs::FileName; }

// Clearing the failure flag is what lets SaveAtFrameEnd try again after an error.
void Changed(State& s) {
    s.dirty = true;
    s.failedSinceChange = false;
}

template <class T>
void Set(std::string_view key, T value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Value(std::move(value)));
    } else {
        // Setting an equal value of the same type does not mark the map dirty, so repeating a
        // setter each frame causes no write. Int 1 followed by float 1 is a change, since the
        // stored type differs.
        if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = std::move(value);
    }
    Changed(s);
}

template <class T, class D>
T Get(std::string_view key, D defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return T(defaultValue);
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T(defaultValue);
}

// File form, one object keyed by name: {"Key":{"t":"i"|"f"|"s","v":value}}.
std::string Serialise(const State& s) {
    Json root = Json::object();
    for (const auto& [key, value] : s.values) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value)) {
            entry["t"] = "i";
            entry["v"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["t"] = "f";
            // The short double keeps the file readable: 0.1f is written as 0.1, and the cast to
            // float in ReadEntry gives 0.1f back.
            entry["v"] = FloatToShortDouble(*f);
        } else {
            entry["t"] = "s";
            entry["v"] = std::get<std::string>(value);
        }
        root[key] = std::move(entry);
    }
    // Compact output on one line. With the replace handler, bytes that are not valid UTF-8 become
    // U+FFFD instead of making dump throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadEntry(const Json& entry, Value& out) {
    if (!entry.is_object()) return false;
    auto t = entry.find("t");
    auto v = entry.find("v");
    if (t == entry.end() || v == entry.end() || !t->is_string()) return false;
    const std::string& type = t->get_ref<const std::string&>();
    if (type == "i" && v->is_number_integer()) {
        // Unsigned values are capped before the cast to int64_t, so 18446744073709551615 becomes
        // INT64_MAX and fails the range check below rather than wrapping to -1 and passing it.
        auto n = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                         : v->get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (type == "f" && v->is_number()) {
        out = static_cast<float>(v->get<double>());
        return true;
    }
    if (type == "s" && v->is_string()) {
        out = v->get<std::string>();
        return true;
    }
    return false;
}

// Missing and Read need no action. Unreadable means the file exists but reading it failed, so its
// contents may still be good. Damaged means the bytes were read but are not a JSON object.
enum class LoadOutcome { Missing, Read, Unreadable, Damaged };

// Reads the file's values into `values` (keys already there keep theirs).
LoadOutcome ReadValues(const std::string& path, std::map<std::string, Value, std::less<>>& values, bool& keepCopy,
                       std::string& problem) {
    FileData data = ReadFile(path);
    if (!data) {
        if (data.notFound) return LoadOutcome::Missing;
        problem = data.error;
        return LoadOutcome::Unreadable;
    }
    Json root;
    try {
        root = Json::parse(*data.bytes);
        if (!root.is_object()) problem = "not a JSON object";
    } catch (const Json::exception& e) { problem = e.what(); }
    // A non-empty problem is the sign of damage, so callers must pass the string in empty.
    if (!problem.empty()) return LoadOutcome::Damaged;
    int skipped = 0;
    for (auto it = root.begin(); it != root.end(); ++it) {
        Value value;
        if (ReadEntry(it.value(), value))
            values.emplace(it.key(), std::move(value));
        else
            ++skipped;
    }
    if (skipped > 0) {
        keepCopy = true;
        LogWarning("Prefs: ignored " + std::to_string(skipped) + " unreadable entries in " + path +
                   "; the file is copied to " + std::string(Prefs::FileName) + ".bad before it is next written");
    }
    return LoadOutcome::Read;
}

void MoveAside(const std::string& path, const std::string& problem) {
    const std::string aside = path + ".bad";
    std::string moved = std::rename(path.c_str(), aside.c_str()) == 0
                            ? "moved it to " + std::string(Prefs::FileName) + ".bad"
                            : "could not move it aside";
    LogError("Prefs: " + path + " does not parse (" + problem + "); " + moved + " and using defaults");
}

void Load(State& s) {
    const std::string path = PathIn(s.folder);
    std::string problem;
    switch (ReadValues(path, s.values, s.keepCopy, problem)) {
        case LoadOutcome::Missing:
        case LoadOutcome::Read: break;
        case LoadOutcome::Unreadable:
            s.unreadable = true;
            LogError("Prefs: " + problem + "; using defaults, and the file is not written over until it reads");
            break;
        case LoadOutcome::Damaged: MoveAside(path, problem); break;
    }
}

// Before a write over a file that could not be read: once it reads, its values come back under
// the ones changed since. False while it still cannot be read.
bool ReadBeforeOverwrite(State& s) {
    if (!s.unreadable) return true;
    const std::string path = PathIn(s.folder);
    std::string problem;
    // Merging into a copy means s.values changes only after a full read. With Volume 3 in memory
    // and Volume 1 plus Name in the file, the result is Volume 3 plus Name.
    std::map<std::string, Value, std::less<>> merged = s.values;
    switch (ReadValues(path, merged, s.keepCopy, problem)) {
        case LoadOutcome::Unreadable: return false;
        case LoadOutcome::Damaged: MoveAside(path, problem); break;
        case LoadOutcome::Missing: break;
        case LoadOutcome::Read: s.values = std::move(merged); break;
    }
    s.unreadable = false;
    return true;
}

bool CopyAside(const std::string& path) {
    FileData data = ReadFile(path);
    // No file means nothing to preserve, which counts as success; any other read failure stops the
    // save.
    if (!data) return data.notFound;
    FileResult copied = AtomicWrite(path + ".bad", *data.bytes);
    if (!copied) LogError("Prefs: could not keep a copy of " + path + ": " + copied.error);
    return bool(copied);
}

void SaveAtFrameEnd() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Explicit, pause and quit saves do not check failedSinceChange, so they retry even without a
    // new change.
    if (s.dirty && !s.failedSinceChange) Prefs::Save();
}
}  // namespace

void Prefs::Open(const std::string& folder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Closing first saves pending changes to the old folder and drops its registrations, so a
    // second Open does not leave two sets of handlers.
    if (s.open) Close();
    s.values.clear();
    s.folder = folder;
    s.open = true;
    s.dirty = false;
    s.failedSinceChange = false;
    // These flags must be reset before Load, which may set them again for the new file.
    s.unreadable = false;
    s.keepCopy = false;
    Load(s);
    s.frameHook = FrameHooks::Add(FramePhase::EndOfFrame, SaveAtFrameEnd, 100);
    s.pauseSub = Application::pauseChanged().Subscribe([](bool paused) {
        if (paused) Save();
    });
    s.quitSub = Application::quitting().Subscribe([] { Save(); });
}

void Prefs::Close() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.open) {
        // Save comes first because it needs the folder, the values and the open flag still in
        // place.
        Save();
        FrameHooks::Remove(s.frameHook);
        Application::pauseChanged().Unsubscribe(s.pauseSub);
        Application::quitting().Unsubscribe(s.quitSub);
    }
    s.frameHook = -1;
    s.pauseSub = 0;
    s.quitSub = 0;
    s.values.clear();
    s.folder.clear();
    s.open = false;
    s.dirty = false;
    s.failedSinceChange = false;
    s.unreadable = false;
    s.keepCopy = false;
}

bool Prefs::IsOpen() {
    std::lock_guard lock(S().mutex);
    return S().open;
}

void Prefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set<std::string>(key, std::string(value)); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, defaultValue);
}

// True for a value of any type, so GetInt can still return its default for a key that exists.
bool Prefs::HasKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Changed(s);
}

void Prefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values.clear();
    Changed(s);
}

bool Prefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Checked before open, so a closed store with no changes reports true, while one changed after
    // closing reports false.
    if (!s.dirty) return true;
    if (!s.open) return false;
    // Must run before the keepCopy test, because this late read can find bad entries and set
    // keepCopy itself.
    if (!ReadBeforeOverwrite(s)) {
        if (!s.failedSinceChange)
            LogError("Prefs: " + PathIn(s.folder) + " still cannot be read; not written over, changes kept in memory");
        s.failedSinceChange = true;
        return false;
    }
    if (s.keepCopy) {
        if (!CopyAside(PathIn(s.folder))) {
            s.failedSinceChange = true;
            return false;
        }
        // The copy is made once: if the write below fails, the retry does not copy again.
        s.keepCopy = false;
    }
    FileResult written = AtomicWrite(PathIn(s.folder), Serialise(s));
    if (!written) {
        s.failedSinceChange = true;
        LogError("Prefs: could not save, changes kept for the next try: " + written.error);
        return false;
    }
    s.dirty = false;
    s.failedSinceChange = false;
    return true;
}

bool Prefs::IsDirty() {
    std::lock_guard lock(S().mutex);
    return S().dirty;
}

std::string Prefs::FilePath() {
    std::lock_guard lock(S().mutex);
    return S().open ? PathIn(S().folder) : std::string();
}

}  // namespace Engine
