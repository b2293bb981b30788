/*
 * Finds content by key in shipped, remote and cached catalogues, downloads it into a cache folder
 * and loads it into shared handles. The public methods settle what they can at once and otherwise
 * start a coroutine, which awaits HTTP answers and worker results and then reads or changes the
 * tables in Core. Each of these coroutines holds Core by shared_ptr, so Core can outlive the
 * service, and checks the closed flag after its worker await before it touches those tables. A
 * finished download updates the cached catalogue, forgets loaded objects of that key and then
 * schedules an index write.
 */
#include "engine/content/ContentService.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <utility>

#include "engine/content/ContentFiles.hpp"
#include "engine/content/ContentKey.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Promise.hpp"
#include "engine/routine/WorkQueue.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/FileIO.hpp"

namespace Engine {
namespace {

const char* const kClosed = "content: the content service was closed";

int pendingOperations = 0;  // main thread only
// Atomic because the index writer's thread lowers it while the main thread raises and reads it.
std::atomic<int> pendingBackgroundWrites{0};

// Counts an operation while its coroutine frame lives.
struct PendingGuard {
    PendingGuard() { ++pendingOperations; }
    ~PendingGuard() { --pendingOperations; }
    PendingGuard(const PendingGuard&) = delete;
    PendingGuard& operator=(const PendingGuard&) = delete;
};

// One registered remote catalogue. Until haveCopy is set, the catalogue is empty and the digest
// means nothing; an empty catalogue lists no keys, so lookups need no test of the flag.
struct RemoteCatalog {
    std::string id;
    std::string url;
    std::string baseUrl;  // the catalogue URL's folder, ending in "/"
    bool haveCopy = false;
    std::string copySha256;  // of the cached copy's bytes
    ContentCatalog catalog;
};

// One shared object and the number of loads not yet given back. Copying a handle does not raise
// the count, so the rule is one Release per Load: two loads give 2, the first Release leaves 1,
// the second drops the slot.
struct LoadedSlot {
    std::shared_ptr<const detail::LoadedContent> content;
    int holds = 0;
};

// Kept for each unfinished request so that Close can abort the transfer and also fail the promise
// that a coroutine is waiting on.
struct InFlight {
    HttpHandle http;
    Promise<HttpResponse> promise;
};

// The id becomes a file name in the catalogs folder, so separators are refused, and a leading dot
// too. "main-2.1" passes; "a/b" and ".x" do not.
std::string CatalogIdError(const std::string& id) {
    if (id.empty()) return "the id is empty";
    if (id.front() == '.') return "the id starts with \".\"";
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return "the id may hold only letters, digits, \"_\", \"-\" and \".\"";
    }
    return {};
}

std::string FolderOfUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t slash = url.rfind('/');
    if (slash == std::string::npos || slash < hostStart) return url + "/";
    return url.substr(0, slash + 1);
}

// A catalogue path as URL path: unreserved bytes and "/" stay, every other byte is %XX.
std::string EscapePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        // Without the cast, a byte above 0x7F could be negative where char is signed, and the
        // shift below would index outside the digit table. Escaping goes byte by byte, so a
        // two-byte UTF-8 letter C3 BC becomes %C3%BC, and a "%" already in the path becomes %25.
        const auto u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                          u == '_' || u == '.' || u == '~' || u == '/';
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// -1 when there is no regular file.
int64_t FileSize(const std::string& path) {
    struct stat st {};
    // A folder or other non-regular entry counts as missing, so a directory that happens to lie at
    // a key's path is not taken for content.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Puts "; " between the parts, so that several failures fit in one error: "a" and "b" give "a; b".
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Lets the public methods, which are not coroutines themselves, report an early refusal through
// the same task type as a real operation.
template <class T>
Task<T> Failed(std::string error) {
    co_return TaskError{std::move(error)};
}

// A coroutine promise type cannot offer both return_void and return_value, so a Task<void> fails
// by awaiting a TaskError where other tasks return one.
Task<void> FailedVoid(std::string error) { co_await TaskError{std::move(error)}; }

template <class T>
Task<T> Ready(T value) {
    co_return value;
}

Task<void> ReadyVoid() { co_return; }

// What the worker hands back after reading a catalogue.
struct CatalogFetch {
    // Digest of the bytes as served, not of the parsed catalogue, so a mere change of formatting
    // also counts as a different copy.
    std::string sha256;
    ContentCatalogResult parsed;
    // Empty when the write succeeded and also when none was tried, so the parse result has to be
    // looked at first.
    std::string writeError;
};

// What the worker hands back after reading and decoding a key.
struct LoadOutput {
    // Empty means success; then the one member that suits the requested kind is filled. A texture
    // travels as a decoded Image, because the texture object itself is made later on the main
    // thread.
    std::string error;
    std::string bytes;
    Image image;
    std::shared_ptr<const VectorAsset> asset;
};

}  // namespace

// The state behind the service, held by shared_ptr. The main thread owns the tables; jobs on the
// two queues get copies of what they need and hand back values, so the tables need no lock.
struct ContentService::Core {
    std::string cacheFolder;
    std::string shippedRoot;
    ContentCatalog shipped;
    std::vector<RemoteCatalog> remotes;
    ContentCatalog cached;  // verified copies in files/
    UrlTransform transform;
    HttpOptions httpOptions;
    HttpOptions catalogHttpOptions;
    // Downloads in flight by key; a second request for the same key gets the state found here
    // instead of fetching twice.
    std::map<std::string, std::shared_ptr<detail::DownloadState>> downloads;
    // The kind is part of the key, so one file loaded both as text and as bytes takes two slots
    // with separate counts.
    std::map<std::pair<ContentKind, std::string>, LoadedSlot> loaded;
    std::map<uint64_t, InFlight> requests;
    uint64_t nextRequest = 1;
    // The disk work (hashing, cache writes, reads and decoding), so that none of it lands in a
    // frame; the index has a queue of its own, so that its rewrite never waits behind a load.
    WorkQueue worker{"content"};
    WorkQueue indexWriter{"content index"};
    bool indexSaving = false;  // an index write is under way
    bool indexDirty = false;   // the index changed since that write took its copy
    // Set first in Close. A coroutine that resumes later sees it and fails instead of changing
    // tables of a service that is gone.
    bool closed = false;

    std::string FilePath(const std::string& key) const { return cacheFolder + "/files/" + key; }
    std::string CatalogPath(const std::string& id) const { return cacheFolder + "/catalogs/" + id + ".json"; }
    std::string IndexPath() const { return cacheFolder + "/index.json"; }

    RemoteCatalog* FindRemote(const std::string& id) {
        for (auto& r : remotes)
            if (r.id == id) return &r;
        return nullptr;
    }

    // Where a key stands right now.
    struct Resolved {
        const RemoteCatalog* remote = nullptr;
        const ContentEntry* remoteEntry = nullptr;
        const ContentEntry* shippedEntry = nullptr;
        bool cachedMatches = false;  // the cached copy is the one the remote catalogue lists
        bool cachedAny = false;      // some verified copy is in the cache
    };
    // Gathers the facts about a key and leaves the choice to the caller. The pointers lead into
    // remotes and shipped, so they must be used before those can change; a download copies its
    // entry instead of keeping the pointer.
    Resolved Resolve(const std::string& key) const {
        Resolved r;
        // The first catalogue in registration order that lists the key decides, even when a later
        // one lists it with another digest.
        for (const auto& rc : remotes) {
            if (const ContentEntry* e = rc.catalog.Find(key)) {
                r.remote = &rc;
                r.remoteEntry = e;
                break;
            }
        }
        // A shipped entry counts only while its file is really there, so a listed but missing file
        // falls through to the other sources.
        if (const ContentEntry* s = shipped.Find(key); s && FileSize(shippedRoot + "/" + s->path) >= 0)
            r.shippedEntry = s;
        // The size check costs one stat and no hashing; a missing file gives -1 and so does not
        // match its listed size. If the cache holds digest A and the remote catalogue now lists B,
        // cachedAny is true and cachedMatches false: the copy is usable but outdated.
        if (const ContentEntry* c = cached.Find(key); c && FileSize(FilePath(key)) == static_cast<int64_t>(c->size)) {
            r.cachedAny = true;
            r.cachedMatches = r.remoteEntry && c->sha256 == r.remoteEntry->sha256 && c->size == r.remoteEntry->size;
        }
        return r;
    }

    // Runs `fn` on the worker; its value arrives on the main thread.
    template <class T>
    Promise<T> OnWorker(std::function<T()> fn) {
        // The job and the caller hold copies of the same promise, so the value set on the worker
        // reaches whoever awaits the returned one.
        Promise<T> p;
        const bool posted = worker.Post([p, fn = std::move(fn)] {
            // The awaiting operation hears a failure instead of waiting for ever.
            try {
                p.SetResult(fn());
            } catch (const std::exception& e) { p.SetError(std::string("content: ") + e.what()); }
        }) != 0;
        // A queue that refuses the job will not run it, so the promise has to be failed here or
        // its waiter would hang.
        if (!posted) p.SetError(kClosed);
        return p;
    }

    // A GET through the URL transform; the promise always gets the response.
    Promise<HttpResponse> Fetch(const std::shared_ptr<Core>& self, std::string url, const HttpOptions& options,
                                HttpHandle* handleOut = nullptr) {
        Promise<HttpResponse> p;
        if (transform) url = transform(url);
        const uint64_t id = nextRequest++;
        // The callback holds Core weakly, so an outstanding request does not keep the state alive,
        // and an answer that comes after its end just skips the table.
        std::weak_ptr<Core> weak = self;
        HttpHandle h = Http::Get(
            url,
            [weak, id, p](HttpResponse&& r) {
                if (auto c = weak.lock()) c->requests.erase(id);
                p.SetResult(std::move(r));
            },
            options);
        // A request already done at this point may have run its callback, and with it the erase;
        // adding it now would leave an entry that nothing removes.
        if (!h.isDone()) requests[id] = {h, p};
        if (handleOut) *handleOut = h;
        return p;
    }

    // The index is rewritten on a thread of its own, one write at a time: a burst of downloads
    // shares a write instead of queueing one behind each content file.
    // A change waiting for the next write counts as pending, so that a settle never sees 0 between
    // one write and the next.
    void MarkIndexDirty() {
        // The flag adds exactly one to the count however often it is set, and ClearIndexDirty
        // takes that one back. Changing the flag directly would leave the count wrong.
        if (!indexDirty) ++pendingBackgroundWrites;
        indexDirty = true;
    }
    void ClearIndexDirty() {
        if (indexDirty) --pendingBackgroundWrites;
        indexDirty = false;
    }

    // Starts a write, or only marks the index when one is under way. Ten downloads that finish
    // during one write thus cause a single further write, which holds all ten changes.
    void SaveIndexInBackground(const std::shared_ptr<Core>& self) {
        if (indexSaving) {
            MarkIndexDirty();
            return;
        }
        ClearIndexDirty();
        indexSaving = true;
        ++pendingBackgroundWrites;
        std::weak_ptr<Core> weak = self;
        // The text is made now, on the main thread, so the job works on its own copy while the
        // cached catalogue goes on changing. It holds no strong reference to Core, so the write
        // does not prolong Core's life.
        const bool posted = indexWriter.Post([weak, path = IndexPath(), text = cached.ToText()] {
            if (FileResult w = WriteFileMakingFolders(path, text); !w)
                LogError("content: cache index not saved: " + w.error);
            // indexSaving belongs to the main thread, so clearing it and starting the follow-up
            // write are posted there. After closing nothing is restarted; Close writes a dirty
            // index itself.
            MainThread::Post([weak] {
                auto core = weak.lock();
                if (!core || core->closed) return;
                core->indexSaving = false;
                if (core->indexDirty) core->SaveIndexInBackground(core);
            });
            --pendingBackgroundWrites;
        });
        // No job will lower the count or clear the flag, so both are undone here. The index stays
        // marked, for the next save or Close to write.
        if (!posted) {
            --pendingBackgroundWrites;
            indexSaving = false;
            MarkIndexDirty();
        }
    }

    // Drops the slots of a key for all kinds, so the next load reads the new file. Handles already
    // given out keep their old object, because they share its ownership.
    void ForgetLoaded(const std::string& key) {
        for (auto it = loaded.begin(); it != loaded.end();) {
            it = it->first.second == key ? loaded.erase(it) : std::next(it);
        }
    }

    void Close() {
        closed = true;
        // Moved out first, because a request callback erases its id from requests, and an erase
        // during the loop below would invalidate the iteration.
        auto pending = std::move(requests);
        requests.clear();
        for (auto& [id, f] : pending) {
            f.http.Abort();
            f.promise.SetError(kClosed);
        }
        worker.Close();
        indexWriter.Close();
        // A change marked during the last write has no follow-up any more, since the posted
        // continuation stops once closed is set. It is therefore written here, on the calling
        // thread.
        if (indexDirty) {
            if (FileResult w = WriteFileMakingFolders(IndexPath(), cached.ToText()); !w)
                LogError("content: cache index not saved: " + w.error);
            ClearIndexDirty();
        }
    }
};

namespace {

using Core = ContentService::Core;

// Compares each served catalogue with the cached copy by digest and stores nothing; taking over
// the new one is left to RunUpdate. The Core parameter is a shared_ptr by value, so the coroutine
// frame keeps the state alive across awaits.
Task<std::vector<std::string>> RunCheck(std::shared_ptr<Core> core) {
    PendingGuard pending;
    std::vector<std::pair<std::string, Promise<HttpResponse>>> asks;
    // All requests are started before the first is awaited, so they overlap and the total wait is
    // not the sum of them.
    for (const auto& rc : core->remotes) asks.emplace_back(rc.id, core->Fetch(core, rc.url, core->catalogHttpOptions));

    std::vector<std::string> changed, errors;
    for (auto& [id, promise] : asks) {
        HttpResponse r = co_await promise.Wait();
        if (!r.ok()) {
            errors.push_back("content: catalogue \"" + id + "\" could not be fetched from " + r.url + ": " + r.error);
            continue;
        }
        Promise<CatalogFetch> read = core->OnWorker<CatalogFetch>([body = std::move(r.body)] {
            return CatalogFetch{Sha256Hex(body), ContentCatalog::Parse(body), {}};
        });
        CatalogFetch f = co_await read.Wait();
        if (core->closed) co_return TaskError{kClosed};
        // Looked up again by id after the awaits: a catalogue added meanwhile can move the
        // vector's elements, and an earlier pointer would dangle.
        const RemoteCatalog* rc = core->FindRemote(id);
        if (!rc) continue;
        if (!f.parsed) {
            errors.push_back("content: catalogue \"" + id + "\" from " + r.url + " is broken: " + f.parsed.error);
            continue;
        }
        if (!rc->haveCopy || rc->copySha256 != f.sha256) changed.push_back(id);
    }
    // Each request adds at most one error, so equal counts mean that none could be checked. With
    // three catalogues and one failure, 1 differs from 3: the error is logged and the other two
    // are reported. With no catalogues at all, the result is an empty list.
    if (!asks.empty() && errors.size() == asks.size()) co_return TaskError{Join(errors)};
    for (const auto& e : errors) LogWarning(e);
    co_return changed;
}

// Fetches the named catalogues at once and takes them over one by one. An error is collected
// rather than ending the loop, so a failure of one leaves the updates of the others in place.
Task<void> RunUpdate(std::shared_ptr<Core> core, std::vector<std::string> ids) {
    PendingGuard pending;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, Promise<HttpResponse>>> asks;
    for (const auto& id : ids) {
        if (const RemoteCatalog* rc = core->FindRemote(id))
            asks.emplace_back(id, core->Fetch(core, rc->url, core->catalogHttpOptions));
        else
            errors.push_back("content: no remote catalogue \"" + id + "\"");
    }
    for (auto& [id, promise] : asks) {
        HttpResponse r = co_await promise.Wait();
        if (!r.ok()) {
            errors.push_back("content: catalogue \"" + id + "\" could not be fetched from " + r.url + ": " + r.error);
            continue;
        }
        Promise<CatalogFetch> stored =
            core->OnWorker<CatalogFetch>([body = std::move(r.body), path = core->CatalogPath(id)] {
                CatalogFetch f{Sha256Hex(body), ContentCatalog::Parse(body), {}};
                // Only a body that parses is written, so a broken answer does not replace the good
                // copy on disk.
                if (f.parsed) {
                    if (FileResult w = WriteFileMakingFolders(path, body); !w) f.writeError = w.error;
                }
                return f;
            });
        CatalogFetch f = co_await stored.Wait();
        if (core->closed) co_await TaskError{kClosed};
        RemoteCatalog* rc = core->FindRemote(id);
        if (!rc) continue;
        if (!f.parsed) {
            errors.push_back("content: catalogue \"" + id + "\" from " + r.url + " is broken: " + f.parsed.error);
        } else if (!f.writeError.empty()) {
            errors.push_back("content: catalogue \"" + id + "\" not stored: " + f.writeError);
        } else {
            // Memory follows the disk: the new catalogue is taken over only after its file was
            // written, so a failed write leaves the old catalogue and digest in use.
            rc->catalog = std::move(f.parsed.catalog);
            rc->copySha256 = f.sha256;
            rc->haveCopy = true;
        }
    }
    if (!errors.empty()) co_await TaskError{Join(errors)};
}

// Takes the download's entry out of the service's table when the download ends in any way.
struct DownloadRegistration {
    std::shared_ptr<Core> core;
    std::shared_ptr<detail::DownloadState> state;
    ~DownloadRegistration() {
        auto it = core->downloads.find(state->key);
        // The state is compared as well as the key, so that an entry put there by another download
        // of the same key would stay.
        if (it != core->downloads.end() && it->second == state) core->downloads.erase(it);
    }
};

// The entry and URL are taken by value, because a catalogue update during the transfer may replace
// the catalogue they came from. Size, digest and write must all succeed before the cached
// catalogue changes.
Task<void> RunDownload(std::shared_ptr<Core> core, std::shared_ptr<detail::DownloadState> state, ContentEntry entry,
                       std::string url) {
    PendingGuard pending;
    DownloadRegistration registration{core, state};
    const std::string key = QuotedContentKey(entry.key);
    HttpOptions options = core->httpOptions;
    // Room above the listed size, so that an error page still reads as an error and a longer
    // answer as a size mismatch; the size is checked exactly below.
    options.maxBodyBytes = std::max<uint64_t>(entry.size, 64 * 1024);
    Promise<HttpResponse> fetch = core->Fetch(core, url, options, &state->http);
    HttpResponse r = co_await fetch.Wait();
    if (!r.ok()) co_await TaskError{"content: download of " + key + " from " + r.url + " failed: " + r.error};
    if (r.body.size() != entry.size) {
        co_await TaskError{"content: " + key + " from " + r.url + " has " + std::to_string(r.body.size()) +
                           " bytes, the catalogue says " + std::to_string(entry.size)};
    }
    Promise<std::string> stored =
        core->OnWorker<std::string>([body = std::move(r.body), sha = entry.sha256, path = core->FilePath(entry.key),
                                     key, url = r.url]() -> std::string {
            // The digest is compared before anything is written, so a wrong body leaves the file
            // of an older copy as it was. The job reports trouble as text; an empty string means
            // stored.
            const std::string got = Sha256Hex(body);
            if (got != sha)
                return "content: " + key + " from " + url + " does not match its catalogue SHA-256 (got " + got +
                       ", expected " + sha + ")";
            if (FileResult w = WriteFileMakingFolders(path, body); !w)
                return "content: " + key + " not stored: " + w.error;
            return {};
        });
    const std::string error = co_await stored.Wait();
    if (core->closed) co_await TaskError{kClosed};
    if (!error.empty()) co_await TaskError{error};
    // The key is given again as the path, because a cached file lies under its key whatever path
    // the remote catalogue uses. This comes after the write, so the catalogue does not list a copy
    // that was not stored.
    core->cached.Put({entry.key, entry.size, entry.sha256, entry.key});
    core->ForgetLoaded(entry.key);
    core->SaveIndexInBackground(core);
}

// Runs on the worker and touches nothing of Core: everything it finds goes into the returned
// value, including failures.
LoadOutput ReadAndDecode(const std::string& path, ContentKind kind) {
    LoadOutput out;
    FileData data = ReadFile(path);
    if (!data) {
        out.error = data.error;
        return out;
    }
    switch (kind) {
        case ContentKind::Text:
            out.bytes = std::move(*data.bytes);
            // Only Text loses the mark. A file of the mark and "hi" gives 2 bytes as Text and all
            // 5 as Bytes.
            if (out.bytes.starts_with("\xEF\xBB\xBF")) out.bytes.erase(0, 3);
            break;
        case ContentKind::Bytes: out.bytes = std::move(*data.bytes); break;
        case ContentKind::Texture:
            if (!Png::Decode(*data.bytes, out.image, out.error)) out.error = "not a readable image: " + out.error;
            break;
        case ContentKind::VectorAsset: {
            AssetLoadResult asset = VectorAsset::LoadBytes(*data.bytes);
            if (asset)
                out.asset = std::make_shared<const VectorAsset>(std::move(asset.asset));
            else
                out.error = "not a readable vector asset: " + asset.error;
            break;
        }
    }
    return out;
}

Task<ContentHandle> RunLoad(std::shared_ptr<Core> core, std::string key, ContentKind kind, std::string path) {
    PendingGuard pending;
    Promise<LoadOutput> read = core->OnWorker<LoadOutput>([path, kind] { return ReadAndDecode(path, kind); });
    LoadOutput out = co_await read.Wait();
    if (core->closed) co_return TaskError{kClosed};
    if (!out.error.empty()) {
        co_return TaskError{"content: " + QuotedContentKey(key) + " could not be loaded as " + ToString(kind) +
                            " from " + path + ": " + out.error};
    }
    auto content = std::make_shared<detail::LoadedContent>();
    content->key = key;
    content->kind = kind;
    content->bytes = std::move(out.bytes);
    content->vectorAsset = std::move(out.asset);
    if (kind == ContentKind::Texture) {
        // Only the decoding ran on the worker; the texture is made here, after the await, back on
        // the main thread.
        content->texture = Texture2D::FromImage(out.image);
        if (!content->texture) co_return TaskError{"content: " + QuotedContentKey(key) + " holds an empty image"};
        content->texture->SetName(key);
    }
    // A load of the same key that finished first wins, so every holder shares one object.
    LoadedSlot& slot = core->loaded[{kind, key}];
    // Two loads of one key may both read the file, since the slot appears only when the first
    // finishes. The later one drops its own result, yet still raises the count, because its caller
    // will release a handle too.
    if (!slot.content) slot.content = std::move(content);
    ++slot.holds;
    co_return detail::MakeContentHandle(slot.content);
}

}  // namespace

ContentService::ContentService(std::string cacheFolder) : core_(std::make_shared<Core>()) {
    if (cacheFolder.empty()) {
        // Before the data folder is prepared, the folder it would be.
        std::string data = Application::persistentDataPath();
        if (data.empty()) data = DataFolder::Resolve();
        cacheFolder = data.empty() ? std::string(kCacheFolderName) : data + "/" + kCacheFolderName;
    }
    core_->cacheFolder = std::move(cacheFolder);
    // The index is tiny and read once, before any frame needs content.
    FileData index = ReadFile(core_->IndexPath());
    // A missing index is normal for a new cache and passes in silence; a broken one is logged. In
    // both cases the cached catalogue stays empty, so files left in the folder are not used until
    // they are downloaded again.
    if (index) {
        ContentCatalogResult r = ContentCatalog::Parse(*index.bytes);
        if (r)
            core_->cached = std::move(r.catalog);
        else
            LogWarning("content: cache index " + core_->IndexPath() + " ignored: " + r.error);
    }
}

// Releasing core_ would not be enough: running coroutines own Core too, so it has to be told to
// stop.
ContentService::~ContentService() { core_->Close(); }

const std::string& ContentService::cacheFolder() const { return core_->cacheFolder; }

std::string ContentService::SetShippedContentRoot(const std::string& root) {
    core_->shippedRoot = root;
    // Cleared before loading, so that a failure leaves no entries of the previous root to be
    // looked up under the new one.
    core_->shipped = {};
    if (root.empty()) return {};
    ContentCatalogResult r = ContentCatalog::Load(root + "/" + ContentCatalog::kFileName);
    if (!r) {
        LogError("content: no shipped content: " + r.error);
        return r.error;
    }
    core_->shipped = std::move(r.catalog);
    return {};
}

const std::string& ContentService::shippedContentRoot() const { return core_->shippedRoot; }
const ContentCatalog& ContentService::shippedCatalog() const { return core_->shipped; }

std::string ContentService::AddRemoteCatalog(const std::string& id, const std::string& catalogUrl) {
    if (std::string why = CatalogIdError(id); !why.empty()) {
        const std::string error = "content: remote catalogue \"" + id + "\" refused: " + why;
        LogError(error);
        return error;
    }
    // Built completely and then put in place, so a repeated id swaps URL, catalogue and digest
    // together. The catalogue is registered even when its cached copy is unreadable; the returned
    // text then tells only about the copy.
    RemoteCatalog rc;
    rc.id = id;
    rc.url = catalogUrl;
    rc.baseUrl = FolderOfUrl(catalogUrl);
    std::string error;
    FileData copy = ReadFile(core_->CatalogPath(id));
    if (copy) {
        ContentCatalogResult r = ContentCatalog::Parse(*copy.bytes);
        if (r) {
            rc.catalog = std::move(r.catalog);
            rc.copySha256 = Sha256Hex(*copy.bytes);
            rc.haveCopy = true;
        } else {
            error = "content: cached copy of catalogue \"" + id + "\" ignored: " + r.error;
            LogWarning(error);
        }
    } else if (!copy.notFound) {
        error = "content: cached copy of catalogue \"" + id + "\" ignored: " + copy.error;
        LogWarning(error);
    }
    // Replacing in place keeps the position, and with it the precedence that Resolve gives to
    // earlier catalogues.
    if (RemoteCatalog* old = core_->FindRemote(id))
        *old = std::move(rc);
    else
        core_->remotes.push_back(std::move(rc));
    return error;
}

std::vector<std::string> ContentService::remoteCatalogIds() const {
    std::vector<std::string> ids;
    for (const auto& rc : core_->remotes) ids.push_back(rc.id);
    return ids;
}

const ContentCatalog* ContentService::remoteCatalog(const std::string& id) const {
    const RemoteCatalog* rc = core_->FindRemote(id);
    // Points into the vector of catalogues, so adding another one may invalidate it.
    return rc && rc->haveCopy ? &rc->catalog : nullptr;
}

void ContentService::SetUrlTransform(UrlTransform transform) { core_->transform = std::move(transform); }
void ContentService::SetHttpOptions(const HttpOptions& options) {
    core_->httpOptions = options;
    core_->catalogHttpOptions = options;
}

void ContentService::SetCatalogHttpOptions(const HttpOptions& options) { core_->catalogHttpOptions = options; }

Task<std::vector<std::string>> ContentService::CheckForCatalogUpdates() { return RunCheck(core_); }

Task<void> ContentService::UpdateCatalogs(std::vector<std::string> ids) { return RunUpdate(core_, std::move(ids)); }

Task<int64_t> ContentService::GetDownloadSize(const std::string& key) {
    if (std::string why = ContentKeyError(key); !why.empty())
        return Failed<int64_t>("content: refused key " + QuotedContentKey(key) + ": " + why);
    const Core::Resolved r = core_->Resolve(key);
    // Shipped content needs no download even when a remote catalogue lists a different version.
    // Otherwise the full listed size counts: with 5000 listed and an outdated copy of 4800 in the
    // cache, the answer is 5000.
    if (r.cachedMatches || r.shippedEntry) return Ready<int64_t>(0);
    if (r.remoteEntry) return Ready<int64_t>(static_cast<int64_t>(r.remoteEntry->size));
    return Failed<int64_t>("content: no catalogue lists " + QuotedContentKey(key));
}

ContentDownload ContentService::Download(const std::string& key) {
    auto state = std::make_shared<detail::DownloadState>();
    state->key = key;
    if (std::string why = ContentKeyError(key); !why.empty()) {
        state->task = FailedVoid("content: refused key " + QuotedContentKey(key) + ": " + why);
        return ContentDownload(state);
    }
    // Tested before the lookup, so callers that ask during a transfer share its state and its
    // outcome.
    if (auto it = core_->downloads.find(key); it != core_->downloads.end()) return ContentDownload(it->second);
    const Core::Resolved r = core_->Resolve(key);
    if (r.cachedMatches || r.shippedEntry) {
        if (r.remoteEntry) state->size = r.remoteEntry->size;
        state->task = ReadyVoid();
        return ContentDownload(state);
    }
    if (!r.remoteEntry) {
        state->task = FailedVoid("content: no catalogue lists " + QuotedContentKey(key));
        return ContentDownload(state);
    }
    state->size = r.remoteEntry->size;
    // Entered before the coroutine is created, so that the removal at its end finds the entry
    // however early that end comes.
    core_->downloads[key] = state;
    state->task = RunDownload(core_, state, *r.remoteEntry, r.remote->baseUrl + EscapePath(r.remoteEntry->path));
    return ContentDownload(state);
}

Task<ContentHandle> ContentService::Load(const std::string& key, ContentKind kind) {
    if (std::string why = ContentKeyError(key); !why.empty())
        return Failed<ContentHandle>("content: refused key " + QuotedContentKey(key) + ": " + why);
    // A loaded object is used before any catalogue is consulted, so a catalogue update alone does
    // not change what this returns; a finished download of the key does, by dropping the slot.
    if (auto it = core_->loaded.find({kind, key}); it != core_->loaded.end()) {
        ++it->second.holds;
        return Ready(ContentHandle(it->second.content));
    }
    const Core::Resolved r = core_->Resolve(key);
    std::string path;
    // The order is the current cached copy, then shipped content, then an outdated cached copy.
    // Cached files are found by key, shipped ones by the path in their catalogue.
    if (r.cachedMatches)
        path = core_->FilePath(key);
    else if (r.shippedEntry)
        path = core_->shippedRoot + "/" + r.shippedEntry->path;
    else if (r.cachedAny)
        path = core_->FilePath(key);
    else if (r.remoteEntry)
        return Failed<ContentHandle>("content: " + QuotedContentKey(key) + " is not downloaded yet");
    else
        return Failed<ContentHandle>("content: no catalogue lists " + QuotedContentKey(key));
    return RunLoad(core_, key, kind, std::move(path));
}

void ContentService::Release(ContentHandle& handle) {
    if (!handle.content_) return;
    auto it = core_->loaded.find({handle.content_->kind, handle.content_->key});
    // The object is compared too: a handle from before a new download no longer matches the slot,
    // so giving it back must not lower the count of the new object. The handle is emptied either
    // way.
    if (it != core_->loaded.end() && it->second.content == handle.content_ && --it->second.holds <= 0)
        core_->loaded.erase(it);
    handle.content_.reset();
}

// Both counters are shared by all services of the process, so one service's unfinished work also
// shows when another is asked.
int ContentService::pendingCount() { return pendingOperations + pendingBackgroundWrites.load(); }

}  // namespace Engine
