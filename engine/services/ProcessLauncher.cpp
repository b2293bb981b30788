/*
 * Starts programs through posix_spawnp, either leaving them to run or collecting their output.
 * Both paths give the child /dev/null as stdin, reset signals and this process's environment.
 * Spawn returns at once and leaves the wait to a detached thread, while Capture blocks the calling
 * thread until the child has closed its output and ended. Each child is waited for by its own pid,
 * in one place.
 */
#include "engine/services/ProcessLauncher.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

// The child starts with default signal handling and nothing blocked: ignored signals (SIGPIPE,
// which the HTTP client ignores) would otherwise be inherited across exec.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attr);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setsigmask(&attr, &none);
        // The signal sets above take effect only with these flags.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t attr;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions;
};

// The entries point into program and args, so both must outlive the vector and stay unchanged. One
// argument gives three entries: the program, the argument and the closing null that marks the end.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

int ProcessLauncher::Spawn(const std::string& program, const std::vector<std::string>& args, std::string& error) {
    if (program.empty()) {
        error = "no program to start";
        return -1;
    }
    SpawnAttributes attr;
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv = ArgumentVector(program, args);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &files.actions, &attr.attr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        error = "could not start " + program + ": " + std::strerror(rc);
        return -1;
    }
    // A waiter per child: it may outlive the caller's interest (a browser started by
    // xdg-open), and waiting on its pid alone leaves other children to their owners.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
    return pid;
}

std::optional<std::string> ProcessLauncher::Capture(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program. The copy that
    // dup2 makes on stdout does not carry the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    SpawnAttributes attr;
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = ArgumentVector(program, args);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &files.actions, &attr.attr, argv.data(), environ);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    // The parent's write end is closed by now; while it was open, read would never report the end.
    // Reading comes before waitpid because a child that fills the pipe blocks until someone reads,
    // and waiting first would then hang both.
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    // A child ended by a signal has no exit status and counts as failed, and the output read so
    // far is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace Engine
