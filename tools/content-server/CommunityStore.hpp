#pragma once
// Publications, their like counts and their images. SQLite holds the rows, a folder the images
// ("<uploads>/<picture id>/<file name>.png"); every row is also kept in memory, so that lists
// and counts are answered without touching the disk. Callers pass only validated names; every
// statement is prepared and bound, never assembled from values.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace Tintora::Server {

struct Publication {
    std::string picId;
    std::string fileName;  // the uploader's user id, without ".png"
    int64_t likes = 0;
    int64_t dislikes = 0;
};

class CommunityStore {
public:
    enum class PublishOutcome { Published, PictureFull, Failed };
    enum class RateOutcome { Rated, NotFound, Failed };

    // One publication as a list answer writes it: `counts` is the JSON text up to the URL's
    // opening quote, `file` the URL's last two segments ("<picture id>/<file name>.png").
    struct Listed {
        std::string counts;
        std::string file;
    };
    using Visit = std::function<void(const Listed&)>;
    static Listed ListedOf(const Publication& publication);

    CommunityStore() = default;
    ~CommunityStore();
    CommunityStore(const CommunityStore&) = delete;
    CommunityStore& operator=(const CommunityStore&) = delete;

    // Opens or creates the database file (and its folder) and the uploads folder, reads every
    // row, and removes what interrupted uploads left behind.
    bool Open(const std::string& dbPath, const std::string& uploadsDir, std::string& error);

    // Stores the image and its row together: afterwards both are there, or, on any failure,
    // neither changed. Publishing the same picture again replaces the image and starts its
    // counts at 0. A picture that already holds `maxPerPicture` publications takes no new one
    // (the ones it holds may still be replaced).
    PublishOutcome Publish(const std::string& picId, const std::string& fileName, std::string_view png,
                           size_t maxPerPicture, std::string& error);
    RateOutcome Rate(const std::string& picId, const std::string& fileName, bool like, std::string& error);

    std::optional<Publication> Find(const std::string& picId, const std::string& fileName) const;
    // Up to `limit` distinct publications in random order, of all pictures or of one.
    void Random(size_t limit, const Visit& visit) const;
    void RandomOfPicture(const std::string& picId, size_t limit, const Visit& visit) const;
    // The most liked first; equal counts, the latest published first.
    void Top(size_t limit, const Visit& visit) const;

    std::string ImagePath(const std::string& picId, const std::string& fileName) const;
    size_t Count() const;

private:
    struct Entry {
        Publication publication;
        int64_t publishedAt = 0;
        Listed listed;
    };

    bool Exec(const char* sql, std::string& error);
    bool LoadRows(std::string& error);
    void CleanInterruptedUploads();
    void Remember(Publication publication, int64_t publishedAt);  // under a unique lock
    void RebuildTop();                                            // under a unique lock
    void VisitSample(const std::vector<size_t>& pool, size_t limit, const Visit& visit) const;

    sqlite3* db_ = nullptr;
    std::string uploadsDir_;
    std::string incomingDir_;
    std::mutex writeMutex_;  // the connection, the image files and the order of writes

    mutable std::shared_mutex indexMutex_;
    std::vector<Entry> entries_;  // never shrinks: publications are not deleted
    std::vector<size_t> all_;
    std::unordered_map<std::string, size_t> byKey_;                   // "<pic>/<file>"
    std::unordered_map<std::string, std::vector<size_t>> byPicture_;  // in publishing order
    std::vector<size_t> top_;
    size_t topLimit_ = 0;
};

}  // namespace Tintora::Server
