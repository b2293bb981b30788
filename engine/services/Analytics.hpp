#pragma once
// Usage events, one JSON object a line in "analytics.jsonl" in the data folder:
//   {"time":1799312400.125,"name":"pic_open","params":{"pic_name":"cat"}}
// "time" is the wall clock in seconds since the Unix epoch. Each line goes to the file in one
// write on a file opened for appending, so lines from several writers (other instances,
// threads or processes) never interleave. One instance is used from one thread.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Events go to FileName in `folder` (the data folder when empty).
    explicit Analytics(std::string folder = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // `params` must be a JSON object (or null for none). False, with an error logged, when the
    // event is malformed or could not be written.
    bool LogEvent(std::string_view name, const nlohmann::json& params = nullptr);

    const std::string& path() const { return path_; }

    // From now on an exception that nothing catches is appended to FileName in `folder` (the
    // data folder when empty) as a "fatal_exception" event, with the exception's text, before
    // the process ends as it would have. A later call moves the report to its folder.
    static void ReportUncaughtExceptionsAsFatal(std::string folder = {});
    static bool reportsUncaughtExceptions();

private:
    bool EnsureOpen();

    std::string path_;
    int fd_ = -1;
};

}  // namespace Engine
