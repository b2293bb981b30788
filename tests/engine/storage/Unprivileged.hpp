#pragma once
// File permissions do not stop root, so checks about files that cannot be read run in a child
// process under the user "nobody" (or as the current user when that is not root). The child
// reports what went wrong as text; GoogleTest's own checks are only made in the parent.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace StorageTest {

// Collects what a child found wrong.
struct Problems {
    std::string text;
    void Expect(bool ok, const std::string& what) {
        if (!ok) text += what + "\n";
    }
};

struct Unprivileged {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    bool needsSwitch = ::geteuid() == 0;
    std::string unavailable;  // set when no unprivileged user can be had

    Unprivileged() {
        if (!needsSwitch) return;
        const passwd* pw = ::getpwnam("nobody");
        if (!pw) {
            unavailable = "no user 'nobody' to drop root to";
            return;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }

    // Makes `path` the unprivileged user's, with `mode`.
    bool Own(const std::string& path, mode_t mode) const {
        if (needsSwitch && ::chown(path.c_str(), uid, gid) != 0) return false;
        return ::chmod(path.c_str(), mode) == 0;
    }

    // Runs `body` as that user in a child; its problems, or a line saying why it could not run.
    std::string Run(const std::function<std::string()>& body) const {
        int fds[2];
        if (::pipe(fds) != 0) return "no pipe";
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) return "fork failed";
        if (pid == 0) {
            ::close(fds[0]);
            std::string out;
            if (needsSwitch && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                out = "SKIP: cannot switch to an unprivileged user";
            else
                out = body();
            for (size_t at = 0; at < out.size();) {
                const ssize_t n = ::write(fds[1], out.data() + at, out.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {}
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) got += "the child ended abnormally\n";
        return got;
    }
};

}  // namespace StorageTest
