/*
 * Starts a program in a child process with its output redirected to two files in a folder, then
 * reads those files back. Start builds the arguments and environment, forks and executes; Wait
 * collects the exit status and stores it, and the destructor uses that stored status to tell
 * whether a child is still to be ended. The two Run functions at the end wrap the whole cycle for
 * one finished run.
 */
#include "ChildProcess.hpp"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {
// A file that cannot be opened gives an empty string, so output can be polled before the child has
// created it.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}
}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir)
    : dir_(dir) {
    Start(program, args, false, 0, 0);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                           uid_t uid, gid_t gid)
    : dir_(dir) {
    Start(program, args, true, uid, gid);
}

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, bool switchUser, uid_t uid,
                         gid_t gid) {
    const std::string& dir = dir_;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into the strings of argv, so argv must not change from here until
    // execve.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // Built before fork: between fork and exec only async-signal-safe calls are allowed.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // Inherited driver settings are dropped so that the ones appended below are the only
        // entries. When switching user, HOME and XDG_ variables go too, as they describe the
        // calling user's folders.
        if (kv.rfind("SDL_VIDEODRIVER=", 0) != 0 && kv.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            !(switchUser && (kv.rfind("HOME=", 0) == 0 || kv.rfind("XDG_", 0) == 0)))
            env.push_back(kv);
    }
    if (switchUser) env.push_back("HOME=" + dir);
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> cenv;
    for (auto& kv : env) cenv.push_back(kv.data());
    cenv.push_back(nullptr);
    const std::string out = dir + "/stdout.txt", err = dir + "/stderr.txt";
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Both files are opened before chdir, so a relative dir still resolves from the parent's
        // folder. The child leaves with _exit, which skips the parent's exit handlers and does not
        // flush its copied stream buffers.
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // Groups are changed before the user, because setuid gives up the root rights that
        // setgroups and setgid need.
        if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
        ::execve(cargv[0], cargv.data(), cenv.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // A negative status_ means the child was not collected yet. Waiting after the kill keeps it
    // from staying behind as a zombie.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

int ChildProcess::Wait() {
    // A child can be collected only once, so later calls return the stored status.
    if (status_ >= 0) return status_;
    int st = 0;
    while (::waitpid(pid_, &st, 0) < 0) {}
    // An exit with 3 gives 3, while SIGKILL, number 9, gives 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

void ChildProcess::Signal(int sig) { ::kill(pid_, sig); }

bool ChildProcess::WaitForStderr(const std::string& text, double seconds) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (Stderr().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string ChildProcess::Stdout() const { return Slurp(dir_ + "/stdout.txt"); }
std::string ChildProcess::Stderr() const { return Slurp(dir_ + "/stderr.txt"); }

RunResult RunTintoraAs(uid_t uid, gid_t gid, const std::vector<std::string>& args, const std::string& dir) {
    ChildProcess p(TINTORA_BIN, args, dir, uid, gid);
    // Waiting first means the program has ended before its output files are read.
    int status = p.Wait();
    return {status, p.Stdout(), p.Stderr()};
}

RunResult RunTintora(const std::vector<std::string>& args, const std::string& dir) {
    ChildProcess p(TINTORA_BIN, args, dir);
    int status = p.Wait();
    return {status, p.Stdout(), p.Stderr()};
}
