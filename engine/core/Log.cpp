/*
 * Writes messages to stderr and to registered sinks, and lets a LogCapture record them in memory.
 * The level-specific calls all pass through LogAt, which holds one shared mutex while it prints
 * and calls the sinks. LogCapture registers itself as such a sink and guards its entries with a
 * second mutex of its own.
 */
#include "engine/core/Log.hpp"

#include <atomic>
#include <cstdio>
#include <map>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Logging::Sink> sinks;
    int nextId = 1;
    // A count of silence requests, not a flag; stderr is written only while it is 0.
    int stderrSilence = 0;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void LogAt(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stderrSilence == 0) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    // Sinks run with the non-recursive mutex held, so a sink must not log, add or remove sinks.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }

namespace Logging {
int AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}
void RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}
void SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrSilence += enabled ? -1 : 1;
    // Two live captures raise the count to 2, and both must end before stderr returns. An
    // unmatched enable stays at 0, so it can't cancel a later silence.
    if (s.stderrSilence < 0) s.stderrSilence = 0;
}
}  // namespace Logging

LogCapture::LogCapture(bool silenceStderr) : silenced_(silenceStderr) {
    if (silenced_) Logging::SetStderrEnabled(false);
    sinkId_ = Logging::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // The text is copied because the view is only borrowed from the caller of LogAt.
        entries_.push_back({level, std::string(text)});
    });
}
LogCapture::~LogCapture() {
    // Takes the shared mutex, so a delivery in progress finishes first and none can reach this
    // object afterwards.
    Logging::RemoveSink(sinkId_);
    if (silenced_) Logging::SetStderrEnabled(true);
}
std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}
bool LogCapture::Contains(std::string_view substring) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.text.find(substring) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.level == level && e.text.find(substring) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
