#pragma once
// Publications and their like counts, kept in one SQLite file. Callers pass only validated
// names; every statement is prepared and bound, never assembled from values.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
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
    enum class RateOutcome { Rated, NotFound, Failed };

    CommunityStore() = default;
    ~CommunityStore();
    CommunityStore(const CommunityStore&) = delete;
    CommunityStore& operator=(const CommunityStore&) = delete;

    // Opens or creates the database file (and its folder).
    bool Open(const std::string& path, std::string& error);

    // A new publication starts at 0 likes; publishing the same picture again keeps its counts.
    bool Publish(const std::string& picId, const std::string& fileName, std::string& error);
    RateOutcome Rate(const std::string& picId, const std::string& fileName, bool like, std::string& error);

    bool Find(const std::string& picId, const std::string& fileName, std::optional<Publication>& out,
              std::string& error);
    bool Random(int limit, std::vector<Publication>& out, std::string& error);
    bool Top(int limit, std::vector<Publication>& out, std::string& error);
    bool RandomOfPicture(const std::string& picId, int limit, std::vector<Publication>& out, std::string& error);

private:
    bool Exec(const char* sql, std::string& error);
    bool Query(const char* sql, const std::vector<std::string>& texts, int limit, std::vector<Publication>& out,
               std::string& error);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;  // one connection, one statement at a time
};

}  // namespace Tintora::Server
