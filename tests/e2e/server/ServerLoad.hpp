#pragma once
// Raw loopback HTTP for the server's tests and its benchmark: keep-alive clients in a closed
// loop, one-shot requests, and sockets that send their headers slowly or not at all. Every
// socket has a time-out and every run a fixed length, so a stuck server shows as failures,
// never a hang.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace ServerLoad {

using Clock = std::chrono::steady_clock;

// A connected loopback socket with send and receive time-outs, or -1.
inline int Connect(int port, int timeoutMs = 5000) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

struct Response {
    int status = 0;
    size_t bodyBytes = 0;
    bool close = false;  // the server ends the connection after this answer
};

// Reads one answer with a Content-Length body. `buffer` keeps bytes that arrived early.
inline bool ReadResponse(int fd, std::string& buffer, Response& out) {
    char chunk[65536];
    size_t headerEnd;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    std::string head = buffer.substr(0, headerEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head.rfind("http/1.", 0) != 0 || head.size() < 12) return false;
    out.status = std::atoi(head.c_str() + 9);
    size_t length = 0;
    if (size_t at = head.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    out.close = head.find("\r\nconnection: close") != std::string::npos;
    size_t total = headerEnd + 4 + length;
    while (buffer.size() < total) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    out.bodyBytes = length;
    buffer.erase(0, total);
    return true;
}

// Waits until the server closes `fd` (true) or `timeoutMs` pass (false); bytes it sends are
// dropped.
inline bool WaitClosed(int fd, int timeoutMs) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char chunk[4096];
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (::poll(&p, 1, std::max(left, 1)) <= 0) continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return true;
    }
    return false;
}

inline std::string Get(const std::string& path, bool keepAlive = true) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (keepAlive ? "" : "Connection: close\r\n") + "\r\n";
}

struct Figures {
    size_t requests = 0;
    size_t failures = 0;
    double seconds = 0;
    std::vector<double> latencies;  // seconds, sorted

    double PerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
    double PercentileMs(double p) const {
        if (latencies.empty()) return 0;
        size_t i = std::min(latencies.size() - 1, static_cast<size_t>(static_cast<double>(latencies.size()) * p));
        return latencies[i] * 1000.0;
    }
};

// `clients` connections each send `request` again as soon as the answer is in, for `seconds`;
// a connection the server closes is opened again. Answers must have status 200 and at least
// `minBody` bytes.
inline Figures KeepAlive(int port, const std::string& request, int clients, double seconds, size_t minBody) {
    std::vector<std::vector<double>> perClient(static_cast<size_t>(clients));
    std::atomic<size_t> failures{0};
    std::latch ready(clients + 1);
    Clock::time_point end;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(clients));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<double>& mine = perClient[static_cast<size_t>(c)];
            mine.reserve(1 << 14);
            int fd = Connect(port);
            std::string buffer;
            ready.arrive_and_wait();
            while (Clock::now() < end) {
                if (fd < 0) {
                    fd = Connect(port);
                    buffer.clear();
                    if (fd < 0) {
                        failures.fetch_add(1);
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        continue;
                    }
                }
                auto t0 = Clock::now();
                Response r;
                bool ok = SendAll(fd, request) && ReadResponse(fd, buffer, r);
                if (!ok || r.status != 200 || r.bodyBytes < minBody) failures.fetch_add(1);
                if (ok) mine.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
                if (!ok || r.close) {
                    ::close(fd);
                    fd = -1;
                }
            }
            if (fd >= 0) ::close(fd);
        });
    }
    end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto start = Clock::now();
    ready.arrive_and_wait();
    for (std::thread& t : threads) t.join();
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& v : perClient) f.latencies.insert(f.latencies.end(), v.begin(), v.end());
    std::sort(f.latencies.begin(), f.latencies.end());
    f.requests = f.latencies.size();
    f.failures = failures.load();
    return f;
}

// Sockets that hold connections open without finishing a request: "slow" ones send a request
// line and then one header byte every `dribbleMs`, "silent" ones never send a byte.
class Hogs {
public:
    Hogs(int port, int slow, int silent, int dribbleMs = 200) : dribbleMs_(dribbleMs) {
        for (int i = 0; i < slow + silent; ++i) {
            int fd = Connect(port, 200);
            if (fd < 0) continue;
            if (i < slow) {
                ::send(fd, "GET /my_data.xml HTTP/1.1\r\n", 27, MSG_NOSIGNAL | MSG_DONTWAIT);
                slow_.push_back(fd);
            } else {
                silent_.push_back(fd);
            }
        }
        thread_ = std::thread([this] {
            while (!stop_.load()) {
                for (int& fd : slow_) {
                    if (fd >= 0 && ::send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) {
                        ::close(fd);
                        fd = -1;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(dribbleMs_));
            }
        });
    }
    ~Hogs() {
        stop_ = true;
        thread_.join();
        for (int fd : slow_)
            if (fd >= 0) ::close(fd);
        for (int fd : silent_) ::close(fd);
    }
    size_t Open() const {
        return silent_.size() +
               static_cast<size_t>(std::count_if(slow_.begin(), slow_.end(), [](int fd) { return fd >= 0; }));
    }

private:
    int dribbleMs_;
    std::vector<int> slow_, silent_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// `count` requests one after another, each on a new connection, as an app opening a page;
// a request that fails or takes longer than the time-out counts at the time-out.
inline Figures OneShots(int port, const std::string& path, int count, int timeoutMs) {
    Figures f;
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        int fd = Connect(port, timeoutMs);
        Response r;
        std::string buffer;
        bool ok = fd >= 0 && SendAll(fd, Get(path, false)) && ReadResponse(fd, buffer, r) && r.status == 200;
        if (fd >= 0) ::close(fd);
        double took = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!ok) {
            ++f.failures;
            took = std::max(took, timeoutMs / 1000.0);
        }
        f.latencies.push_back(took);
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.requests = f.latencies.size();
    std::sort(f.latencies.begin(), f.latencies.end());
    return f;
}

}  // namespace ServerLoad
