#pragma once
// An event-driven HTTP/1.1 server on 127.0.0.1 (libmicrohttpd with epoll and a small pool of
// threads). A connection costs no thread while it waits, so clients that send slowly or not at
// all only hold a connection slot, and the deadlines below take that back: a connection that
// sends no request line within the idle limit (a fresh socket or a kept-alive one), whose
// headers are not complete within the header limit, or whose body is not complete within the
// body limit is closed. Answers are built by one handler, on the pool's threads.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace Tintora::Server {

class AccessLog;

struct HttpRequest {
    std::string method;                                      // "GET", "HEAD", "POST", ...
    std::string path;                                        // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
    std::string contentType;
    std::string body;

    // The value of a query parameter given exactly once; empty text otherwise.
    std::string Query(std::string_view name) const;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
    int fd = -1;  // when set, the answer is this open file's first `fdSize` bytes; it is closed after
    uint64_t fdSize = 0;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpLimits {
    unsigned threads = 4;
    size_t maxBodyBytes = 1u << 20;
    // Bodies held by all requests together at most; past it an upload is answered 503.
    size_t maxBodyBytesInFlight = 256u << 20;
    unsigned maxConnections = 4096;
    unsigned maxConnectionsPerClient = 1024;
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{60000};
    // A connection that makes no progress at all, in any phase, for this long is closed.
    unsigned stallSeconds = 30;
};

class HttpDaemon {
public:
    using Handler = std::function<void(const HttpRequest&, HttpAnswer&)>;

    // `log` may be null (no access log); it must outlive the daemon.
    HttpDaemon(HttpLimits limits, Handler handler, AccessLog* log);
    ~HttpDaemon();
    HttpDaemon(const HttpDaemon&) = delete;
    HttpDaemon& operator=(const HttpDaemon&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port); connections queue from here on. A port
    // in use is an error: two servers never share one.
    bool Bind(int port, std::string& error);
    int Port() const { return port_; }
    bool Start(std::string& error);
    // Closes every connection and returns; safe to call more than once.
    void Stop();

    // Connections open now, and body bytes held by unfinished requests (for tests of the limits).
    size_t OpenConnections() const;
    size_t BodyBytesInFlight() const { return bodyBytesInFlight_.load(); }

    struct Connection;
    struct Exchange;

private:
    friend struct Callbacks;
    void Answer(MHD_Connection* connection, Exchange& exchange, HttpAnswer&& answer);
    void Sweep();

    HttpLimits limits_;
    Handler handler_;
    AccessLog* log_;
    int listenFd_ = -1;
    int port_ = -1;
    MHD_Daemon* daemon_ = nullptr;

    std::atomic<size_t> bodyBytesInFlight_{0};

    mutable std::mutex connectionsMutex_;
    std::unordered_set<Connection*> connections_;

    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool sweepStop_ = false;
    std::thread sweeper_;
};

}  // namespace Tintora::Server
