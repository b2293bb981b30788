/*
 * Runs HTTP requests on one worker thread around a curl multi handle and hands each outcome to its
 * callback on the main thread. Submit registers a shared HttpState and queues it; the worker
 * starts it when its server has a free slot, curl's callbacks collect the answer, and Finish turns
 * it into a response. That response is posted to the main thread, where Deliver calls the callback
 * at most once. Aborting and shutting down drop the callback on the main thread and leave a flag
 * that the worker acts on.
 */
#include "engine/net/Http.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpState.hpp"
#include "engine/render/ImageDecode.hpp"
#include "engine/routine/MainThread.hpp"

namespace Engine {

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

namespace {

using detail::HttpKind;
using detail::HttpState;

std::string SizeLimitText(uint64_t limit) {
    return "The answer is larger than the limit of " + std::to_string(limit) + " bytes";
}

// A space is never valid in an address, but paths of local files carry them; "%20" means the same.
std::string WithoutSpaces(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        if (c == ' ') {
            out += "%20";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A gallery asks for hundreds of previews at once; like a browser, a few connections a server
// (small servers give each kept-alive connection a thread of their own).
constexpr int kMaxTransfersPerHost = 6;

// At least 1, because curl takes a time-out of 0 as "not set": 0.0004 s would round to 0 ms and
// lose its limit.
long Millis(double seconds) { return std::max(1L, static_cast<long>(std::llround(seconds * 1000.0))); }

// Worker-side bookkeeping of one transfer.
struct Transfer {
    std::shared_ptr<HttpState> state;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::string body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Open only for downloads; OnBody tells by it whether bytes go to the file or into body.
    int fd = -1;
    std::string tempPath;
    std::string hostKey;
    bool overLimit = false;
    std::string writeError;
    uint64_t received = 0;

    // The easy handle must be out of the multi handle by now, which the worker sees to before it
    // lets a Transfer go. A temporary file that was not committed is deleted here, whichever way
    // the transfer ended.
    ~Transfer() {
        if (mime) curl_mime_free(mime);
        if (easy) curl_easy_cleanup(easy);
        DropTemp();
    }
    // Can be called repeatedly. After CommitTemp both members are cleared, so the finished file is
    // left alone.
    void DropTemp() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!tempPath.empty()) ::unlink(tempPath.c_str());
        tempPath.clear();
    }
};

// Returning less than n makes curl end the transfer with a write error; overLimit or writeError
// keeps the real reason for Finish.
size_t OnBody(char* data, size_t, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const uint64_t limit = t->state->options.maxBodyBytes;
    // Tested before anything is stored, so no part of the excess chunk is kept: with a limit of
    // 1000 and 900 received, a chunk of 200 is refused whole.
    if (t->received + n > limit) {
        t->overLimit = true;
        return 0;
    }
    if (t->fd >= 0) {
        size_t done = 0;
        while (done < n) {
            // write may take only part of the chunk, or be interrupted by a signal before taking
            // any; the loop goes on from what is done.
            const ssize_t w = ::write(t->fd, data + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                t->writeError = "Could not write " + t->tempPath + ": " + std::strerror(errno);
                return 0;
            }
            done += static_cast<size_t>(w);
        }
    } else {
        t->body.append(data, n);
    }
    t->received += n;
    t->state->received = t->received;
    return n;
}

// Called for each header line of each answer in a redirect chain. A later status line replaces the
// earlier one, so the last answer's is what Finish reports.
size_t OnHeader(char* data, size_t, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        t->statusLine = line;
    }
    // Any other count would make curl give up the transfer.
    return n;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // curl reports 0 while the size is unknown; total then keeps its earlier value.
    if (downloadTotal > 0) t->state->total = static_cast<int64_t>(downloadTotal);
    // Non-zero stops the transfer from inside curl_multi_perform, without waiting for the worker's
    // next round.
    return t->state->aborted ? 1 : 0;
}

void DeliverOnMain(const std::shared_ptr<HttpState>& state, HttpResponse&& response);

// Owns the thread and the multi handle. Other threads may only submit, wake and destroy; mutex_
// guards stop_ and incoming_, and the remaining containers belong to Run, which uses them without
// a lock.
class Worker {
public:
    Worker() {
        static std::once_flag once;
        // Global setup is done once per process, while a Worker can be made again after Shutdown.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        // Started last, since Run uses the multi handle at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts short a poll in progress, so that join does not wait for it to time out. The multi
        // handle can be freed only after the join, as Run uses it to the end.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(std::shared_ptr<HttpState> state) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(state));
        }
        // One of the few multi calls that curl allows from another thread; the lock is already
        // released, so the woken worker need not wait for it.
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    // Each round takes in new requests, drops aborted ones, starts what fits, lets curl work,
    // finishes what is done and then sleeps. Aborted transfers go before StartWaiting so that
    // their slots can be reused in the same round.
    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // Moved over under the lock and started outside it, so a caller of Submit does not
                // wait while transfers are set up.
                for (auto& s : incoming_) waiting_.push_back(std::move(s));
                incoming_.clear();
            }
            for (auto it = active_.begin(); it != active_.end();) {
                if (it->second->state->aborted) {
                    curl_multi_remove_handle(multi_, it->first);
                    Release(*it->second);
                    it = active_.erase(it);
                } else {
                    ++it;
                }
            }
            StartWaiting();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Handle and result are copied out first, because removing the handle from the
                // multi handle invalidates msg.
                CURL* easy = msg->easy_handle;
                const CURLcode code = msg->data.result;
                auto it = active_.find(easy);
                if (it == active_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                active_.erase(it);
                curl_multi_remove_handle(multi_, easy);
                // The slot is given back before the outcome is looked at, so success, failure and
                // abort all free it.
                Release(*t);
                Finish(*t, code);
                finished = true;
            }
            // Requests that got a free connection start now rather than after the next wait.
            if (finished && !waiting_.empty()) continue;
            // Sleeps until a socket is ready, a curl timer is due, Wake or Submit calls, or a
            // second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Stopping delivers nothing: running transfers are detached and destroyed, along with
        // their temporary files.
        for (auto& [easy, t] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        waiting_.clear();
    }

    // "scheme://host:port" of a URL: requests to one server share its connection allowance.
    static std::string HostKey(const std::string& url) {
        const size_t scheme = url.find("://");
        if (scheme == std::string::npos) return url;
        const size_t end = url.find_first_of("/?#", scheme + 3);
        return url.substr(0, end);
    }

    // A request waits while its server already has its share of transfers, so that its time-out
    // counts from the moment it is sent, not from when it was queued.
    void StartWaiting() {
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if ((*it)->aborted) {
                it = waiting_.erase(it);
                continue;
            }
            std::string key = HostKey((*it)->url);
            // A full server does not hold up the others: its requests are passed over and keep
            // their order. With six running the count is 6, and the seventh waits.
            if (perHost_[key] >= kMaxTransfersPerHost) {
                ++it;
                continue;
            }
            // Taken out of the list before Start, which may finish the request at once if no
            // temporary file can be made.
            std::shared_ptr<HttpState> state = std::move(*it);
            it = waiting_.erase(it);
            Start(std::move(state), std::move(key));
        }
    }

    // Gives back the slot that Start counted; call it once per started transfer. The last one
    // removes the server's entry.
    void Release(Transfer& t) {
        auto it = perHost_.find(t.hostKey);
        if (it != perHost_.end() && --it->second <= 0) perHost_.erase(it);
    }

    void Start(std::shared_ptr<HttpState> state, std::string hostKey) {
        auto t = std::make_unique<Transfer>();
        t->state = std::move(state);
        HttpState& s = *t->state;
        const HttpOptions& o = s.options;

        // Checked before a slot is counted or a curl handle made, so this failure has nothing to
        // give back.
        if (s.kind == HttpKind::Download && !OpenTemp(*t)) {
            HttpResponse r;
            r.url = s.url;
            r.result = HttpResult::DataProcessingError;
            r.error = t->writeError;
            DeliverOnMain(t->state, std::move(r));
            return;
        }

        CURL* e = t->easy = curl_easy_init();
        const std::string url = WithoutSpaces(s.url);
        // curl copies string options, so the local url may end with this function.
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        // Keeps curl from using signals for time-outs, which would not work in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Local files can be asked for directly, but a redirect from a server cannot lead to one.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
        // Zero or less means 30 seconds, not "no limit".
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         Millis(o.connectTimeoutSeconds > 0 ? o.connectTimeoutSeconds : 30.0));
        // Without a positive value there is no limit on the whole transfer; only the stall rule
        // below ends one that hangs.
        if (o.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(o.timeoutSeconds));
        // Together with the next option: less than 1 byte a second for stallSeconds ends the
        // transfer, while a slow but steady one may go on.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, o.stallSeconds)));
        // Refuses an answer whose announced size is too large before its body arrives; OnBody
        // catches those that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tintora");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        // curl keeps this raw pointer. The Transfer stays at its heap address when the unique_ptr
        // moves into active_, so the pointer remains good.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // Progress is off by default, and OnProgress, with its abort check, would never be called.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());

        if (s.kind == HttpKind::Post) {
            t->mime = curl_mime_init(e);
            for (const auto& p : s.form.parts()) {
                curl_mimepart* part = curl_mime_addpart(t->mime);
                curl_mime_name(part, p.name.c_str());
                // The size is passed explicitly, so data with zero bytes in it is sent whole.
                curl_mime_data(part, p.data.data(), p.data.size());
                if (p.isFile) {
                    // A file name is what makes the part a file upload rather than a plain form
                    // field.
                    curl_mime_filename(part, p.fileName.c_str());
                    if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
            s.form = HttpForm{};  // curl holds its own copy of the bytes
        }

        curl_multi_add_handle(multi_, e);
        ++perHost_[hostKey];
        // Moved only after it was used for counting; Release needs the same key later.
        t->hostKey = std::move(hostKey);
        active_.emplace(e, std::move(t));
    }

    // The temporary file lies beside the target, because rename replaces a file in one step only
    // within one file system.
    static bool OpenTemp(Transfer& t) {
        const std::filesystem::path target(t.state->path);
        std::error_code ec;
        // The error code is not examined: if the folder is missing, mkostemp fails as well and its
        // reason is reported.
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
        std::string pattern = t.state->path + ".tmp-XXXXXX";
        t.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (t.fd < 0) {
            t.writeError = "Could not create a temporary file for " + t.state->path + ": " + std::strerror(errno);
            return false;
        }
        // mkostemp has replaced the X's in place, so pattern now holds the real name.
        t.tempPath = pattern;
        return true;
    }

    // Moves the finished temporary file into place.
    static bool CommitTemp(Transfer& t) {
        const std::string& path = t.state->path;
        if (::fsync(t.fd) != 0 || ::close(t.fd) != 0) {
            t.fd = -1;
            t.writeError = "Could not write " + t.tempPath + ": " + std::strerror(errno);
            return false;
        }
        t.fd = -1;
        // An existing target stays whole up to this point and is replaced in one step; a reader
        // sees the old file or the new one.
        if (::rename(t.tempPath.c_str(), path.c_str()) != 0) {
            t.writeError = "Could not rename " + t.tempPath + " to " + path + ": " + std::strerror(errno);
            return false;
        }
        // The name no longer belongs to the transfer, so DropTemp must not try to delete it.
        t.tempPath.clear();
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // Syncing the folder makes the rename itself last through a power loss. It is a best
        // effort: the file is in place even if the folder cannot be opened.
        const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }

    // Runs on the worker thread, image decoding included, so the main thread receives a ready
    // response. An aborted request gets no response at all.
    void Finish(Transfer& t, CURLcode code) {
        HttpState& s = *t.state;
        if (s.aborted) return;
        HttpResponse r;
        r.url = s.url;
        r.receivedBytes = t.received;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);

        if (code != CURLE_OK) {
            // The limit and write errors are tested first, because curl reports a refused chunk
            // only as a general write error.
            if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
                r.result = HttpResult::DataProcessingError;
                r.error = SizeLimitText(s.options.maxBodyBytes);
            } else if (!t.writeError.empty()) {
                r.result = HttpResult::DataProcessingError;
                r.error = t.writeError;
            } else {
                r.result = code == CURLE_TOO_MANY_REDIRECTS ? HttpResult::ProtocolError : HttpResult::ConnectionError;
                // The buffer has the details of this transfer; the general text stands in when
                // curl left it empty.
                r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
            }
        } else if (r.status >= 400) {
            // curl counts an answer of 400 or more as a completed transfer, so it is sorted out
            // here. Its body is passed on, except for a download, whose bytes went to the
            // temporary file that is deleted below.
            r.result = HttpResult::ProtocolError;
            r.error = t.statusLine.empty() ? "HTTP " + std::to_string(r.status) : t.statusLine;
            r.body = std::move(t.body);
        } else {
            r.result = HttpResult::Success;
            // Committed only for a good answer, so a server's error page does not replace an
            // existing file.
            if (s.kind == HttpKind::Download && !CommitTemp(t)) {
                r.result = HttpResult::DataProcessingError;
                r.error = t.writeError;
            } else if (s.kind == HttpKind::Texture && !DecodeImageRGBA(t.body, r.image, r.error)) {
                r.result = HttpResult::DataProcessingError;
            }
            // Moved last, since decoding a texture still reads it; a texture's response carries
            // both image and raw bytes.
            if (s.kind != HttpKind::Download) r.body = std::move(t.body);
        }
        if (r.ok()) {
            // Makes received and total agree at the end, also when the server announced no size.
            s.total = static_cast<int64_t>(t.received);
            s.complete = true;
        }
        // Before delivery, so a failed download's temporary file is gone when the callback runs.
        // After a commit it does nothing.
        t.DropTemp();
        DeliverOnMain(t.state, std::move(r));
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::shared_ptr<HttpState>> incoming_;
    // Worker thread only.
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
    std::list<std::shared_ptr<HttpState>> waiting_;
    // Running transfers by HostKey, raised in Start and lowered in Release.
    std::unordered_map<std::string, int> perHost_;
};

// Main thread only.
struct Client {
    std::unique_ptr<Worker> worker;
    // Requests whose callback has not run and that were not aborted. It also keeps a state alive
    // when the caller drops its handle.
    std::unordered_map<uint64_t, std::shared_ptr<HttpState>> live;
    uint64_t nextId = 1;
};

Client& C() {
    static auto* c = new Client;  // outlives static destruction; the worker may still be posting
    return *c;
}

void Deliver(const std::shared_ptr<HttpState>& state, HttpResponse&& response) {
    // An abort or shutdown may come after the worker posted this response; finished then stops it
    // here.
    if (state->finished) return;
    state->finished = true;
    // The request is closed completely before the call, so the callback may itself start or abort
    // requests, and what it captured is released when this function ends.
    auto callback = std::move(state->callback);
    state->callback = nullptr;
    C().live.erase(state->id);
    if (callback) callback(std::move(response));
}

void DeliverOnMain(const std::shared_ptr<HttpState>& state, HttpResponse&& response) {
    // The lambda owns the state and the response, as the Transfer may be gone when the main thread
    // gets to it.
    MainThread::Post([state, r = std::move(response)]() mutable { Deliver(state, std::move(r)); });
}

std::shared_ptr<HttpState> Submit(HttpKind kind, const std::string& url, Http::Callback done,
                                  const HttpOptions& options, std::string path = {}, HttpForm form = {}) {
    auto state = std::make_shared<HttpState>();
    Client& c = C();
    state->id = c.nextId++;
    state->kind = kind;
    state->url = url;
    state->path = std::move(path);
    state->options = options;
    state->form = std::move(form);
    state->callback = std::move(done);
    c.live.emplace(state->id, state);
    // The thread starts with the first request, and again with the first one after Shutdown.
    if (!c.worker) c.worker = std::make_unique<Worker>();
    c.worker->Submit(state);
    return state;
}

}  // namespace

namespace detail {

// Does nothing once the request is finished. The callback and its captures are released here, on
// the caller's thread, and the worker learns of the abort only through the flag.
void AbortRequest(const std::shared_ptr<HttpState>& state) {
    if (state->finished) return;
    state->finished = true;
    state->aborted = true;
    state->callback = nullptr;
    Client& c = C();
    c.live.erase(state->id);
    // Without the wake-up the transfer could hold its server slot until the current poll ends.
    if (c.worker) c.worker->Wake();
}

}  // namespace detail

HttpHandle Http::Get(const std::string& url, Callback done, const HttpOptions& options) {
    return HttpHandle(Submit(HttpKind::Get, url, std::move(done), options));
}

HttpHandle Http::Post(const std::string& url, HttpForm form, Callback done, const HttpOptions& options) {
    return HttpHandle(Submit(HttpKind::Post, url, std::move(done), options, {}, std::move(form)));
}

HttpHandle Http::Download(const std::string& url, const std::string& path, Callback done, const HttpOptions& options) {
    return HttpHandle(Submit(HttpKind::Download, url, std::move(done), options, path));
}

HttpHandle Http::GetTexture(const std::string& url, Callback done, const HttpOptions& options) {
    return HttpHandle(Submit(HttpKind::Texture, url, std::move(done), options));
}

// Counts queued and running requests, and those whose response is posted but not yet delivered.
int Http::pendingCount() { return static_cast<int>(C().live.size()); }

void Http::Shutdown() {
    Client& c = C();
    // Callbacks are released here, on the main thread, whatever the worker still holds.
    auto live = std::move(c.live);
    c.live.clear();
    // Works on a list already moved out of the client, so an abort set off by releasing a
    // callback's captures cannot disturb the loop.
    for (auto& [id, state] : live) {
        state->finished = true;
        state->aborted = true;
        state->callback = nullptr;
    }
    // Joins the thread. The flags are set first, so OnProgress ends running transfers early;
    // responses already posted find finished set and are dropped.
    c.worker.reset();
}

}  // namespace Engine
