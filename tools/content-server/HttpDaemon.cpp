/*
 * Runs libmicrohttpd on a loopback socket and turns its callbacks into whole requests for one
 * handler. Bind opens the socket, Start gives it to the library's threads and launches a sweeper
 * thread, and Stop ends both. Each request lives in an Exchange that gathers the body across
 * Access calls, is answered at most once through Answer, and is freed in Completed. Each TCP
 * connection has a Connection whose phase and start time the pool threads write and the sweeper
 * reads to cut slow clients. The count of body bytes held is one total shared by all requests.
 */
#include "tools/content-server/HttpDaemon.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/storage/NumberFormat.hpp"
#include "tools/content-server/AccessLog.hpp"

namespace Tintora::Server {

using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kTag = "[Server] ";

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Each phase but Answer has its own time limit in Sweep, counted from entering the phase; bytes
// that arrive do not renew it. Idle lasts from the connection's start, or the last request's end,
// until a request line is in.
enum class Phase : int { Idle, Headers, Body, Answer };

}  // namespace

// What the deadlines need of one TCP connection. Written by the pool thread that serves it,
// read by the sweeper.
struct HttpDaemon::Connection {
    int fd = -1;
    std::atomic<int> phase{static_cast<int>(Phase::Idle)};
    std::atomic<int64_t> since{0};
    bool shut = false;  // under connectionsMutex_

    void Enter(Phase p) {
        // The time is stored first and the release store publishes it, so a sweeper that sees the
        // new phase also sees a time at least as new. The other way round, Idle with its 5 s limit
        // could be paired with the start of a 20 s answer and the connection cut at once.
        since.store(NowNs(), std::memory_order_relaxed);
        phase.store(static_cast<int>(p), std::memory_order_release);
    }
};

// One request while it is read and answered.
struct HttpDaemon::Exchange {
    explicit Exchange(std::atomic<size_t>& inFlight) : inFlight(inFlight) {}
    ~Exchange() { inFlight.fetch_sub(held); }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    std::atomic<size_t>& inFlight;
    // Kept until the request completes, as the body is, so it counts while the answer is still
    // being sent; the destructor gives it back.
    size_t held = 0;  // body bytes counted in `inFlight`
    HttpRequest request;
    bool answered = false;
    bool tooLarge = false;
    bool busy = false;
};

std::string HttpRequest::Query(std::string_view name) const {
    // A repeated name reads as absent: "pic_id=a&pic_id=b" gives empty text, so no handler depends
    // on which one wins.
    const std::string* found = nullptr;
    for (const auto& [key, value] : query) {
        if (key != name) continue;
        if (found) return {};
        found = &value;
    }
    return found ? *found : std::string();
}

struct Callbacks {
    static HttpDaemon::Connection* ConnectionOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<HttpDaemon::Connection*>(info->socket_context) : nullptr;
    }

    static void Notify(void* cls, MHD_Connection* connection, void** socketContext,
                       enum MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<HttpDaemon*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* c = new HttpDaemon::Connection();
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            c->fd = info ? info->connect_fd : -1;
            // Set before the sweeper can find the connection: a `since` of 0 would look like a
            // deadline long past.
            c->Enter(Phase::Idle);
            *socketContext = c;
            std::lock_guard lock(self->connectionsMutex_);
            self->connections_.insert(c);
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto* c = static_cast<HttpDaemon::Connection*>(*socketContext);
            if (!c) return;
            {
                // The socket is closed only after this returns, so the sweeper, which shuts
                // sockets down under the same lock, never touches a number already reused.
                std::lock_guard lock(self->connectionsMutex_);
                self->connections_.erase(c);
            }
            delete c;
            *socketContext = nullptr;
        }
    }

    static void* RequestLine(void*, const char*, MHD_Connection* connection) {
        if (HttpDaemon::Connection* c = ConnectionOf(connection)) c->Enter(Phase::Headers);
        // The library uses this result as the request's first context, and Access takes null to
        // mean a new request.
        return nullptr;
    }

    static void Completed(void*, MHD_Connection* connection, void** context, enum MHD_RequestTerminationCode) {
        // Deleting the Exchange returns its body bytes to the shared count; the pointer is null,
        // and nothing happens, if the request ended before Access ran.
        delete static_cast<HttpDaemon::Exchange*>(*context);
        *context = nullptr;
        if (HttpDaemon::Connection* c = ConnectionOf(connection)) c->Enter(Phase::Idle);
    }

    static enum MHD_Result QueryValue(void* cls, enum MHD_ValueKind, const char* key, const char* value) {
        static_cast<HttpRequest*>(cls)->query.emplace_back(key ? key : "", value ? value : "");
        return MHD_YES;
    }

    static enum MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                  const char*, const char* uploadData, size_t* uploadSize, void** context) {
        // The library calls this several times per request: once with the headers, then for each
        // piece of the body, and last with *uploadSize at 0, when the answer is due. The null
        // context marks the first call.
        auto* self = static_cast<HttpDaemon*>(cls);
        auto* exchange = static_cast<HttpDaemon::Exchange*>(*context);
        if (!exchange) {
            exchange = new HttpDaemon::Exchange(self->bodyBytesInFlight_);
            *context = exchange;
            HttpRequest& req = exchange->request;
            req.method = method ? method : "";
            req.path = url ? url : "";
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, QueryValue, &req);
            if (const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Type"))
                req.contentType = type;
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            uint64_t declared = 0;
            HttpDaemon::Connection* c = ConnectionOf(connection);
            // A body without a readable length, such as a chunked one, passes here and is measured
            // piece by piece below.
            if (length && Engine::ParseInteger(length, declared) && declared > self->limits_.maxBodyBytes) {
                // Refused before a byte of the body is read (and before "100 Continue").
                if (c) c->Enter(Phase::Answer);
                HttpAnswer answer;
                answer.status = 413;
                answer.contentType = "text/plain; charset=utf-8";
                answer.body = "request too large\n";
                self->Answer(connection, *exchange, std::move(answer));
                return MHD_YES;
            }
            // Answered on the next call: an answer queued on this first one makes the library
            // close the connection after it.
            if (c) c->Enter(Phase::Body);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // After a refusal the remaining pieces are still taken and dropped, because the answer
            // waits for the last call.
            if (!exchange->answered && !exchange->tooLarge && !exchange->busy) {
                const size_t n = *uploadSize;
                if (exchange->request.body.size() + n > self->limits_.maxBodyBytes) {
                    exchange->tooLarge = true;
                } else if (self->bodyBytesInFlight_.fetch_add(n) + n > self->limits_.maxBodyBytesInFlight) {
                    // fetch_add reserves first and the new total is tested, so two threads cannot
                    // both take the last room: with a limit of 100 and 90 held, pieces of 8 see 98
                    // and 106, and the second takes its 8 back.
                    self->bodyBytesInFlight_.fetch_sub(n);
                    exchange->busy = true;
                } else {
                    exchange->held += n;
                    exchange->request.body.append(uploadData, n);
                }
                if (exchange->tooLarge || exchange->busy) {
                    // swap frees the memory, which clear() would keep. Zeroing `held` stops the
                    // destructor from giving the same bytes back twice.
                    std::string().swap(exchange->request.body);
                    self->bodyBytesInFlight_.fetch_sub(exchange->held);
                    exchange->held = 0;
                }
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange->answered) return MHD_YES;
        if (HttpDaemon::Connection* c = ConnectionOf(connection)) c->Enter(Phase::Answer);
        HttpAnswer answer;
        if (exchange->tooLarge || exchange->busy) {
            answer.status = exchange->tooLarge ? 413 : 503;
            answer.contentType = "text/plain; charset=utf-8";
            answer.body = exchange->tooLarge ? "request too large\n" : "server busy, try again\n";
        } else {
            // Runs on a library thread that serves other connections too, so a slow handler delays
            // them. The phase is Answer by now, so the handler's time counts towards no deadline
            // in Sweep.
            self->handler_(exchange->request, answer);
        }
        self->Answer(connection, *exchange, std::move(answer));
        return MHD_YES;
    }

    static void Logger(void*, const char* format, va_list args) {
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        size_t n = std::strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        // A client that goes away or sends garbage is its own problem, not the server's.
        static constexpr std::string_view clientFaults[] = {
            "closed by remote side",  "connection closure", "disconnected", "reset by peer", "Failed to send data",
            "Failed to receive data", "timed out",          "Broken pipe",  "alformed",
        };
        std::string_view text(line, n);
        for (std::string_view fault : clientFaults)
            if (text.find(fault) != std::string_view::npos) return;
        // Anything else is logged, but a flood of one fault shows as a count.
        static std::mutex mutex;
        static Clock::time_point windowStart;
        static int inWindow = 0, dropped = 0;
        std::lock_guard lock(mutex);
        const auto now = Clock::now();
        // With 25 faults in one second, 10 are logged and 15 counted; the count is written by the
        // next fault to arrive after that second, not by a timer.
        if (now - windowStart >= std::chrono::seconds(1)) {
            if (dropped > 0)
                Engine::LogError(std::string(kTag) + Engine::FormatInt(dropped) + " more server errors in a second");
            windowStart = now;
            inWindow = dropped = 0;
        }
        if (++inWindow > 10) {
            ++dropped;
            return;
        }
        Engine::LogError(std::string(kTag) + std::string(text));
    }
};

HttpDaemon::HttpDaemon(HttpLimits limits, Handler handler, AccessLog* log)
    : limits_(limits), handler_(std::move(handler)), log_(log) {}

HttpDaemon::~HttpDaemon() {
    Stop();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void HttpDaemon::Answer(MHD_Connection* connection, Exchange& exchange, HttpAnswer&& answer) {
    exchange.answered = true;
    MHD_Response* response = nullptr;
    uint64_t bytes = 0;
    if (answer.fd >= 0) {
        bytes = answer.fdSize;
        // From here the response owns the descriptor and closes it when destroyed; if none was
        // made, it is still ours to close.
        response = MHD_create_response_from_fd64(answer.fdSize, answer.fd);
        if (!response) ::close(answer.fd);
    } else {
        // The bytes are sent after this function has returned, so they are moved to the heap and
        // freed by the response's callback.
        auto* body = new std::string(std::move(answer.body));
        bytes = body->size();
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            body->size(), body->data(), [](void* p) { delete static_cast<std::string*>(p); }, body);
        if (!response) delete body;
    }
    if (!response) {
        Engine::LogError(std::string(kTag) + "cannot build an answer for " + exchange.request.path);
        return;  // MHD closes the connection
    }
    if (!answer.contentType.empty()) MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Only drops this function's reference; the queued response lives until the library is done
    // with it.
    MHD_destroy_response(response);
    if (log_) log_->Write(exchange.request.method, exchange.request.path, answer.status, bytes);
}

bool HttpDaemon::Bind(int port, std::string& error) {
    if (listenFd_ >= 0 || daemon_) {
        error = "already bound";
        return false;
    }
    if (port < 0 || port > 65535) {
        error = "bad port";
        return false;
    }
    // Non-blocking because the pool's threads wait on this one socket: when two wake for one
    // client, the slower accept must return rather than block.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return false;
    }
    // Only for a quick restart over connections in TIME_WAIT; never SO_REUSEPORT, so a port
    // another server holds is reported, not shared.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        // Saved first, as close() may change errno.
        int e = errno;
        ::close(fd);
        error = "cannot listen on 127.0.0.1:" + Engine::FormatInt(port) + ": " +
                (e == EADDRINUSE ? std::string("the port is in use") : std::string(std::strerror(e)));
        return false;
    }
    // Reads back the port the system chose when 0 was asked for.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    return true;
}

bool HttpDaemon::Start(std::string& error) {
    if (listenFd_ < 0 || daemon_) {
        error = "server not bound";
        return false;
    }
    const unsigned threads = limits_.threads < 1 ? 1 : limits_.threads;
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG | MHD_USE_TURBO | MHD_USE_SUPPRESS_DATE_NO_CLOCK;
    // The pool divides the connection limit between its threads.
    const unsigned connectionLimit = std::max(limits_.maxConnections, threads);
    // 4096 connections over 8 threads give 512 each, and the raised minimum keeps a share from
    // being 0, as 4 over 8 would. The logger comes first because options are handled in order and
    // messages before it would go elsewhere.
    MHD_OptionItem options[] = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Callbacks::Logger), this},
        {MHD_OPTION_LISTEN_SOCKET, listenFd_, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, threads > 1 ? static_cast<intptr_t>(threads) : 0, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, connectionLimit, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.maxConnectionsPerClient, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, limits_.stallSeconds, nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::Notify), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::Completed), this},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::RequestLine), this},
        {MHD_OPTION_END, 0, nullptr},
    };
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &Callbacks::Access, this, MHD_OPTION_ARRAY, options,
                               MHD_OPTION_END);
    if (!daemon_) {
        error = "the HTTP server did not start";
        return false;
    }
    listenFd_ = -1;  // the daemon closes it
    {
        std::lock_guard lock(sweepMutex_);
        sweepStop_ = false;
    }
    sweeper_ = std::thread([this] { Sweep(); });
    return true;
}

void HttpDaemon::Stop() {
    if (sweeper_.joinable()) {
        {
            // The lock ends before join(): the sweeper must retake it to see the flag and leave,
            // so holding it would hang both.
            std::lock_guard lock(sweepMutex_);
            sweepStop_ = true;
        }
        sweepWake_.notify_all();
        sweeper_.join();
    }
    if (daemon_) {
        // Closes the open connections, which runs Notify and empties connections_, and waits for
        // the library's threads, so no handler runs after it.
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
    }
    if (log_) log_->Flush();
}

size_t HttpDaemon::OpenConnections() const {
    std::lock_guard lock(connectionsMutex_);
    return connections_.size();
}

void HttpDaemon::Sweep() {
    // At the defaults 5000 / 4 = 1250 ms is clamped to 250, so a connection is cut up to about 250
    // ms late. A limit of 0 does not switch a deadline off; it is over at the next pass.
    auto shortest = std::min({limits_.idleTimeout, limits_.headerTimeout, limits_.bodyTimeout});
    auto period = std::clamp(shortest / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(250));
    auto lastFlush = Clock::now();
    std::unique_lock wait(sweepMutex_);
    while (!sweepWake_.wait_for(wait, period, [this] { return sweepStop_; })) {
        const int64_t now = NowNs();
        {
            std::lock_guard lock(connectionsMutex_);
            for (Connection* c : connections_) {
                if (c->shut || c->fd < 0) continue;
                std::chrono::milliseconds limit;
                switch (static_cast<Phase>(c->phase.load(std::memory_order_acquire))) {
                    case Phase::Idle: limit = limits_.idleTimeout; break;
                    case Phase::Headers: limit = limits_.headerTimeout; break;
                    case Phase::Body: limit = limits_.bodyTimeout; break;
                    default: continue;  // an answer on its way; the stall limit covers it
                }
                // The difference is signed: a phase entered after `now` was read gives a small
                // negative value and passes, where an unsigned one would wrap and cut the
                // connection.
                if (now - c->since.load(std::memory_order_relaxed) <
                    std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count())
                    continue;
                // The pool thread sees the end of the stream and closes the connection itself.
                ::shutdown(c->fd, SHUT_RDWR);
                c->shut = true;
            }
        }
        if (log_ && Clock::now() - lastFlush >= std::chrono::seconds(1)) {
            log_->Flush();
            lastFlush = Clock::now();
        }
    }
}

}  // namespace Tintora::Server
