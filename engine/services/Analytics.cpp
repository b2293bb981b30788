/*
 * Appends events to a file as JSON lines and can record an uncaught exception as a last event.
 * LogEvent validates, builds the whole line in memory, and only then opens the file, whose
 * descriptor stays open until a write fails or the object is destroyed. The crash path keeps its
 * folder and the earlier handler in a mutex-guarded record, and OnTerminate writes through an
 * Analytics of its own.
 */
#include "engine/services/Analytics.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

namespace {
struct FatalReport {
    std::mutex mutex;
    bool installed = false;
    std::string folder;
    std::terminate_handler previous = nullptr;
};

FatalReport& Report() {
    static FatalReport* report = new FatalReport();  // outlives static destruction at exit
    return *report;
}

[[noreturn]] void OnTerminate() {
    std::string what = "terminate called without an exception";
    // Null when terminate was reached without an exception, as when a joinable std::thread is
    // destroyed; the default text then stands.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            // Rethrowing is how the type and text behind an exception_ptr are reached.
            std::rethrow_exception(e);
        } catch (const std::exception& x) { what = x.what(); } catch (...) {
            what = "an exception of unknown type";
        }
    }
    std::terminate_handler previous = nullptr;
    {
        FatalReport& r = Report();
        // Held only for this block, so the previous handler runs without the lock.
        std::lock_guard lock(r.mutex);
        previous = r.previous;
        Analytics sink(r.folder);
        sink.LogEvent("fatal_exception", {{"fatal", true}, {"exception", what}});
    }
    LogError("Uncaught exception, reported as fatal: " + what);
    // A terminate handler must not return, so abort follows in case this one does.
    if (previous) previous();
    std::abort();
}
}  // namespace

void Analytics::ReportUncaughtExceptionsAsFatal(std::string folder) {
    FatalReport& r = Report();
    std::lock_guard lock(r.mutex);
    // Stored before the installed check, so a later call changes the folder without installing
    // again.
    r.folder = folder.empty() ? Application::persistentDataPath() : std::move(folder);
    // Installing twice would return OnTerminate as the previous handler, and it would then call
    // itself without end.
    if (r.installed) return;
    r.installed = true;
    r.previous = std::set_terminate(OnTerminate);
}

bool Analytics::reportsUncaughtExceptions() {
    FatalReport& r = Report();
    std::lock_guard lock(r.mutex);
    return r.installed;
}

Analytics::Analytics(std::string folder) {
    if (folder.empty()) folder = Application::persistentDataPath();
    // Without a folder the path is relative to the working directory.
    path_ = folder.empty() ? std::string(FileName) : folder + "/" + FileName;
}

Analytics::~Analytics() {
    if (fd_ >= 0) ::close(fd_);
}

bool Analytics::EnsureOpen() {
    if (fd_ >= 0) return true;
    // Opened with the first valid event, so creating an Analytics creates no file. O_CLOEXEC keeps
    // the descriptor out of programs started with exec.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        LogError("Analytics: cannot open " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool Analytics::LogEvent(std::string_view name, const nlohmann::json& params) {
    if (name.empty()) {
        LogError("Analytics: an event needs a name");
        return false;
    }
    if (!params.is_null() && !params.is_object()) {
        LogError("Analytics: the parameters of '" + std::string(name) + "' are not an object");
        return false;
    }
    // The ordered variant keeps time, name, params in this order; plain json would sort the keys.
    nlohmann::ordered_json line;
    // Milliseconds are plenty and keep the number short.
    line["time"] = std::round(WallClock::UnixSeconds() * 1000.0) / 1000.0;
    line["name"] = std::string(name);
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : nlohmann::ordered_json(params);
    // Text that is not UTF-8 is replaced, not thrown at the caller.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Joined to the text so that the event and its line end go out in the same write.
    text += '\n';

    if (!EnsureOpen()) return false;
    ssize_t n;
    // A write that fails with EINTR has written nothing, so repeating it cannot duplicate the
    // event.
    do { n = ::write(fd_, text.data(), text.size()); } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(text.size())) {
        LogError("Analytics: cannot append to " + path_ + ": " +
                 (n < 0 ? std::string(std::strerror(errno)) : std::string("short write")));
        ::close(fd_);
        // Makes the next event reopen the path and stops the destructor from closing the
        // descriptor again.
        fd_ = -1;
        return false;
    }
    return true;
}

}  // namespace Engine
