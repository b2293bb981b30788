#pragma once
// The downloadable-content service. Content is named by key; a key is found in the catalogue of
// the content shipped with the app (a folder with its "content_catalog.json") and in remote
// catalogues, whose copies, and the content downloaded through them, live in a cache folder:
//
//     <cache>/catalogs/<id>.json   the last verified copy of each remote catalogue
//     <cache>/files/<key>          downloaded content, each copy checked against its catalogue
//     <cache>/index.json           what the cache holds: a catalogue of the verified copies
//
// Nothing a frame waits for touches the disk or the network: requests go through Http, disk
// work runs on the service's own thread, and every task ends on the main thread. Call from the
// main thread only. Operations in flight when the service is destroyed fail.
//
//     Task<int64_t> size = content.GetDownloadSize(key);
//     size.Then([](const TaskResult<int64_t>& r) { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentDownload.hpp"
#include "engine/content/ContentHandle.hpp"
#include "engine/net/HttpOptions.hpp"
#include "engine/routine/Task.hpp"

namespace Engine {

class ContentService {
public:
    using UrlTransform = std::function<std::string(const std::string&)>;
    static constexpr const char* kCacheFolderName = "content_cache";

    // An empty `cacheFolder` means Application::persistentDataPath() + "/content_cache". The
    // index of what the cache holds is read here.
    explicit ContentService(std::string cacheFolder = {});
    ~ContentService();
    ContentService(const ContentService&) = delete;
    ContentService& operator=(const ContentService&) = delete;

    const std::string& cacheFolder() const;

    // Reads root/content_catalog.json; its keys load from `root` and never need a download, with
    // or without a host. Empty on success, else the reason (logged), and nothing counts as
    // shipped. An empty root ships nothing.
    std::string SetShippedContentRoot(const std::string& root);
    const std::string& shippedContentRoot() const;
    const ContentCatalog& shippedCatalog() const;

    // A remote catalogue fetched from `catalogUrl`; its paths are relative to the URL's folder.
    // Its copy from an earlier update is read at once, so its keys keep working offline. Empty
    // on success (also when no copy is cached yet); else the reason (logged: a broken copy is
    // ignored and the catalogue counts as changed). The id is letters, digits, "_", "-", ".".
    std::string AddRemoteCatalog(const std::string& id, const std::string& catalogUrl);
    std::vector<std::string> remoteCatalogIds() const;
    // Null when the catalogue is unknown or has no verified copy yet.
    const ContentCatalog* remoteCatalog(const std::string& id) const;

    // Applied to every URL the service requests, at the moment it is requested. Empty: none.
    void SetUrlTransform(UrlTransform transform);
    // Time-outs and limits of every request (a download's size cap is its catalogue size).
    void SetHttpOptions(const HttpOptions& options);
    // Those of the catalogue checks and updates alone, which a caller may be waiting on; set
    // after SetHttpOptions, which sets both.
    void SetCatalogHttpOptions(const HttpOptions& options);

    // The ids of the remote catalogues whose served copy differs from the cached one (or that
    // have none cached yet). Catalogues that cannot be fetched or read are left out with a
    // warning; the task fails, naming each, only when none of them could be checked.
    Task<std::vector<std::string>> CheckForCatalogUpdates();
    // Fetches, validates and stores each catalogue; the old copy stays when that fails. Fails
    // with every reason when any catalogue could not be updated (the others are updated).
    Task<void> UpdateCatalogs(std::vector<std::string> ids);

    // 0 when the key is shipped or its cached copy matches the catalogue; otherwise the bytes a
    // download fetches. Fails for a refused key and for a key that no catalogue lists.
    Task<int64_t> GetDownloadSize(const std::string& key);
    // Fetches the key into the cache, checked against its catalogue's size and SHA-256 first;
    // a mismatch fails and the old cached copy, if any, stays. Succeeds at once when the size
    // would be 0.
    ContentDownload Download(const std::string& key);

    // From the cache when its copy matches the catalogue, else shipped content, else an older
    // cached copy; never downloads. A key loaded before and not released yet is shared.
    Task<ContentHandle> Load(const std::string& key, ContentKind kind);
    // Gives the handle back and empties it; once every handle of a key and kind is back, the
    // next load reads it anew.
    void Release(ContentHandle& handle);

    // Operations and background cache writes of all services that have not finished yet.
    static int pendingCount();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace Engine
