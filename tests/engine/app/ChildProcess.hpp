#pragma once
// Runs the real tintora binary in a folder, its output captured in files there.
#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `program args...` with `dir` as working folder; stdout and stderr go to
    // dir/stdout.txt and dir/stderr.txt.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir);
    // The same under another user (from root), with HOME set to `dir`; a child that cannot
    // switch exits with status 126.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir, uid_t uid,
                 gid_t gid);
    ~ChildProcess();

    // Waits for the end; the exit status, or 128 + signal when killed by one.
    int Wait();
    void Signal(int sig);
    // Polls stderr until it holds `text`, up to `seconds` (a guard against a hang, not a timing).
    bool WaitForStderr(const std::string& text, double seconds) const;
    std::string Stdout() const;
    std::string Stderr() const;

private:
    void Start(const std::string& program, const std::vector<std::string>& args, bool switchUser, uid_t uid, gid_t gid);

    std::string dir_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs tintora to its end.
struct RunResult {
    int status;
    std::string out, err;
};
RunResult RunTintora(const std::vector<std::string>& args, const std::string& dir);
RunResult RunTintoraAs(uid_t uid, gid_t gid, const std::vector<std::string>& args, const std::string& dir);
