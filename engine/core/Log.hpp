#pragma once
// Engine-wide logging: stderr by default, plus any number of sinks (tests read one).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

namespace Logging {
using Sink = std::function<void(LogLevel, std::string_view)>;
// Sinks may be called from any thread; each call is serialised.
int AddSink(Sink sink);
void RemoveSink(int id);
// The stderr sink can be silenced (tests that provoke errors on purpose).
void SetStderrEnabled(bool enabled);
}  // namespace Logging

// Collects every line logged while it lives.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    bool Contains(std::string_view substring) const;
    bool Contains(LogLevel level, std::string_view substring) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int sinkId_ = -1;
    bool silenced_ = false;
};

}  // namespace Engine
