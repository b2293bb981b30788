/*
 * Keeps each publication in three places that must agree: a SQLite row, an image file and an
 * in-memory index. Open comes first, creating the folders and schema and loading the rows into the
 * index. Publish and Rate run one at a time under writeMutex_, commit to the database, and only
 * then update the index under an exclusive indexMutex_. The listing methods take just the shared
 * index lock, so they do not wait for disk writes. Where both locks are needed, writeMutex_ is
 * taken first.
 */
#include "tools/content-server/CommunityStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/storage/NumberFormat.hpp"

namespace Tintora::Server {
namespace {

namespace fs = std::filesystem;

// Caps the ranking kept in memory, so Top visits at most 256 publications however large its limit
// is.
constexpr size_t kTopKept = 256;
// Interrupted uploads leave their temporary files here; nothing else lives in it.
constexpr const char* kIncoming = ".incoming";

// Finalises on every path out of a handler.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // sqlite3_finalize accepts null, so a statement that was never prepared is fine here.
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string DbError(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database");
}

bool Prepare(sqlite3* db, const char* sql, Statement& st, std::string& error) {
    // This check is what makes Rate fail with an error when the store has not been opened.
    if (!db) {
        error = "database not open";
        return false;
    }
    if (sqlite3_prepare_v2(db, sql, -1, &st.stmt, nullptr) != SQLITE_OK) {
        error = DbError(db, "prepare");
        return false;
    }
    return true;
}

bool BindText(sqlite3* db, Statement& st, int index, const std::string& text, std::string& error) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    // Parameter indexes start at 1, while column indexes start at 0.
    if (sqlite3_bind_text(st.stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        error = DbError(db, "bind");
        return false;
    }
    return true;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. An SQL NULL becomes empty text.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Key(const std::string& picId, const std::string& fileName) { return picId + "/" + fileName; }

std::mt19937& Rng() {
    // One generator per thread, because several readers can draw numbers at once under the shared
    // index lock.
    thread_local std::mt19937 rng{std::random_device{}()};
    return rng;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// A new file in `dir` holding `bytes`, flushed to disk; its path, or empty text with `error` set.
std::string WriteTemp(const std::string& dir, std::string_view bytes, std::string& error) {
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::string pattern = dir + "/upload-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The file starts out readable by its owner only. The fchmod after the write loop lets other
    // users read it too.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot create a file in " + dir);
        return {};
    }
    const std::string path(name.data());
    size_t written = 0;
    // write may store only part of the data, so the loop continues from the count reached. An
    // interrupted call is repeated.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("cannot write " + path);
            ::close(fd);
            ::unlink(path.c_str());
            return {};
        }
        written += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    // The data must be on disk before the file is renamed into place, or a crash could leave a
    // valid name on missing bytes. The result is kept so that the descriptor is closed in either
    // case.
    const bool synced = ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !synced) {
        error = ErrnoText("cannot write " + path);
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

// Syncing the folder makes a rename inside it survive a crash. Errors are ignored, since the
// publication is already committed by then.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CommunityStore::~CommunityStore() {
    if (db_) sqlite3_close(db_);
}

bool CommunityStore::Open(const std::string& dbPath, const std::string& uploadsDir, std::string& error) {
    std::lock_guard lock(writeMutex_);
    if (db_) {
        error = "database already open";
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(dbPath).parent_path();
    // A bare file name has no parent, and there is then no folder to create.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot create " + parent.string() + ": " + ec.message();
        return false;
    }
    uploadsDir_ = uploadsDir;
    // The temporary folder sits inside the uploads folder because rename and link work only within
    // one filesystem.
    incomingDir_ = (fs::path(uploadsDir) / kIncoming).string();
    fs::create_directories(incomingDir_, ec);
    if (ec || !fs::is_directory(incomingDir_, ec)) {
        error = "cannot create the uploads folder " + uploadsDir;
        return false;
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = dbPath + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    // Waits up to two seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db_, 2000);
    // The primary key on picture and file name is what the ON CONFLICT clause in Publish relies
    // on. IF NOT EXISTS lets the same script run on a database that already holds data.
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS publications ("
        "  pic_id TEXT NOT NULL,"
        "  file_name TEXT NOT NULL,"
        "  likes INTEGER NOT NULL DEFAULT 0,"
        "  dislikes INTEGER NOT NULL DEFAULT 0,"
        "  published_at INTEGER NOT NULL,"
        "  PRIMARY KEY (pic_id, file_name));"
        "CREATE INDEX IF NOT EXISTS publications_by_likes ON publications (likes DESC, published_at DESC);";
    if (!Exec(schema, error) || !LoadRows(error)) {
        error = dbPath + ": " + error;
        sqlite3_close(db_);
        // Resetting the pointer makes later calls report a closed database and keeps the
        // destructor from closing it twice.
        db_ = nullptr;
        return false;
    }
    // writeMutex_ is still held, so no Publish on this store can have a temporary file in use.
    CleanInterruptedUploads();
    return true;
}

bool CommunityStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite and must be copied before it is freed.
        error = message ? message : "sqlite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool CommunityStore::LoadRows(std::string& error) {
    Statement st;
    // Loading in order of publication puts the positions in byPicture_ into that order too.
    if (!Prepare(db_, "SELECT pic_id, file_name, likes, dislikes, published_at FROM publications ORDER BY published_at",
                 st, error))
        return false;
    std::unique_lock index(indexMutex_);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        Remember({ColumnText(st.stmt, 0), ColumnText(st.stmt, 1), sqlite3_column_int64(st.stmt, 2),
                  sqlite3_column_int64(st.stmt, 3)},
                 sqlite3_column_int64(st.stmt, 4));
    }
    if (rc != SQLITE_DONE) {
        error = DbError(db_, "read");
        return false;
    }
    // The ranking is sorted once after all rows are in, not once per row.
    RebuildTop();
    return true;
}

void CommunityStore::CleanInterruptedUploads() {
    std::error_code ec;
    size_t removed = 0;
    for (const auto& e : fs::directory_iterator(incomingDir_, ec)) {
        std::error_code rm;
        if (fs::remove_all(e.path(), rm) > 0) ++removed;
    }
    // Earlier servers wrote each image through a hidden temporary file beside it.
    for (const auto& folder : fs::directory_iterator(uploadsDir_, ec)) {
        if (folder.path() == fs::path(incomingDir_) || !folder.is_directory()) continue;
        std::error_code inner;
        for (const auto& f : fs::directory_iterator(folder.path(), inner)) {
            const std::string name = f.path().filename().string();
            std::error_code rm;
            // Both the leading dot and ".tmp-" are required: ".a.png.tmp-12" is removed, while
            // "a.png" stays.
            if (name.size() > 1 && name.front() == '.' && name.find(".tmp-") != std::string::npos &&
                f.is_regular_file() && fs::remove(f.path(), rm))
                ++removed;
        }
    }
    if (removed > 0)
        Engine::Log("[Server] removed " + Engine::FormatInt(static_cast<int64_t>(removed)) +
                    " files left by interrupted uploads");
}

// Builds the list text ahead of time, so listing needs no formatting. Three likes and no dislikes
// give {"dislikes":"0","likes":"3","url":" and the reader of the entry must add the address and
// close the object.
CommunityStore::Listed CommunityStore::ListedOf(const Publication& p) {
    // Field order and quoting as a JSON object with sorted keys writes them.
    return {"{\"dislikes\":\"" + Engine::FormatInt(p.dislikes) + "\",\"likes\":\"" + Engine::FormatInt(p.likes) +
                "\",\"url\":\"",
            p.picId + "/" + p.fileName + ".png"};
}

// Inserts or updates one index entry. An update keeps the entry's position, so the positions held
// in all_, byPicture_ and top_ stay valid. The ranking may be out of date afterwards, so callers
// follow up with RebuildTop.
void CommunityStore::Remember(Publication publication, int64_t publishedAt) {
    // The key is built first because the publication is moved from further down.
    const std::string key = Key(publication.picId, publication.fileName);
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        Entry& e = entries_[found->second];
        e.publication.likes = publication.likes;
        e.publication.dislikes = publication.dislikes;
        e.publishedAt = publishedAt;
        e.listed = ListedOf(e.publication);
        return;
    }
    const size_t i = entries_.size();
    byPicture_[publication.picId].push_back(i);
    entries_.push_back({std::move(publication), publishedAt, {}});
    // Built from the stored entry, since the parameter is empty after the move.
    entries_.back().listed = ListedOf(entries_.back().publication);
    all_.push_back(i);
    byKey_.emplace(key, i);
}

void CommunityStore::RebuildTop() {
    std::vector<size_t> order = all_;
    const size_t kept = std::min(kTopKept, order.size());
    // Only the first `kept` places need sorting. Entries with 5 likes at time 10, 5 likes at time
    // 20 and 7 likes at time 5 come out as 7, then 5 at time 20, then 5 at time 10.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [this](size_t a, size_t b) {
                          const Entry& x = entries_[a];
                          const Entry& y = entries_[b];
                          if (x.publication.likes != y.publication.likes)
                              return x.publication.likes > y.publication.likes;
                          return x.publishedAt > y.publishedAt;
                      });
    order.resize(kept);
    top_ = std::move(order);
}

// The new file is renamed into place inside an open transaction, so a failed rename can still roll
// the row back and a failed commit can still restore the old image. The index changes last, so
// readers do not see a publication before it is committed.
CommunityStore::PublishOutcome CommunityStore::Publish(const std::string& picId, const std::string& fileName,
                                                       std::string_view png, size_t maxPerPicture, std::string& error) {
    if (!db_) {
        error = "database not open";
        return PublishOutcome::Failed;
    }
    // The bytes go to disk before any lock is taken.
    std::string temp = WriteTemp(incomingDir_, png, error);
    if (temp.empty()) return PublishOutcome::Failed;
    // An empty path means there is nothing to delete, either because the file was never made or
    // because it has been renamed away.
    auto drop = [](const std::string& path) {
        if (!path.empty()) ::unlink(path.c_str());
    };

    std::lock_guard lock(writeMutex_);
    bool exists;
    {
        // The shared lock is released at the end of this block, because the same thread later
        // takes it exclusively. The answer stays true meanwhile, since index changes also need
        // writeMutex_.
        std::shared_lock index(indexMutex_);
        exists = byKey_.count(Key(picId, fileName)) > 0;
        auto pictures = byPicture_.find(picId);
        // With a limit of 3 and three stored, a fourth name is refused, while one of the three can
        // still be replaced.
        if (!exists && pictures != byPicture_.end() && pictures->second.size() >= maxPerPicture) {
            drop(temp);
            return PublishOutcome::PictureFull;
        }
    }
    const std::string folder = (fs::path(uploadsDir_) / picId).string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        drop(temp);
        error = "cannot create a folder for " + picId + ": " + ec.message();
        return PublishOutcome::Failed;
    }
    const std::string image = ImagePath(picId, fileName);
    // The image being replaced stays reachable under a second name until the row is committed.
    std::string backup;
    struct stat st {};
    // lstat does not follow symbolic links, so only a regular file at the path itself is kept as a
    // backup.
    if (::lstat(image.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        backup = temp + ".old";
        // A hard link leaves the old image available at its usual path. The later rename replaces
        // only that name, and the old content lives on under the backup name.
        if (::link(image.c_str(), backup.c_str()) != 0) {
            error = ErrnoText("cannot keep " + image);
            drop(temp);
            return PublishOutcome::Failed;
        }
    }
    // For failures after BEGIN: ends the transaction and deletes whichever of the two extra files
    // still has a path set.
    auto fail = [&](const std::string& why) {
        error = why;
        Exec("ROLLBACK", error);
        error = why;
        drop(temp);
        drop(backup);
        return PublishOutcome::Failed;
    };

    // IMMEDIATE takes the write lock at once, so a busy database is noticed before any image is
    // replaced.
    if (!Exec("BEGIN IMMEDIATE", error)) {
        drop(temp);
        drop(backup);
        return PublishOutcome::Failed;
    }
    const int64_t now = NowMs();
    {
        // The block finalises the statement before COMMIT runs. On a conflict, `excluded` holds
        // the values of the attempted insert, so the row gets the new time and its counts return
        // to 0.
        Statement st;
        if (!Prepare(db_,
                     "INSERT INTO publications (pic_id, file_name, likes, dislikes, published_at) "
                     "VALUES (?1, ?2, 0, 0, ?3) ON CONFLICT (pic_id, file_name) DO UPDATE SET "
                     "likes = 0, dislikes = 0, published_at = excluded.published_at",
                     st, error) ||
            !BindText(db_, st, 1, picId, error) || !BindText(db_, st, 2, fileName, error))
            return fail(error);
        sqlite3_bind_int64(st.stmt, 3, static_cast<sqlite3_int64>(now));
        if (sqlite3_step(st.stmt) != SQLITE_DONE) return fail(DbError(db_, "publish"));
    }
    if (::rename(temp.c_str(), image.c_str()) != 0) return fail(ErrnoText("cannot store " + image));
    // The temporary name no longer exists after the rename, so later clean-up must skip it.
    temp.clear();
    if (!Exec("COMMIT", error)) {
        const std::string why = "publish: " + error;
        // A replaced image is renamed back over the new one. A first-time image has no backup and
        // is simply removed.
        if (!backup.empty() ? ::rename(backup.c_str(), image.c_str()) != 0 : ::unlink(image.c_str()) != 0)
            Engine::LogError("[Server] cannot restore " + image + ": " + std::strerror(errno));
        // Keeps `fail` from deleting the old image if moving it back did not work.
        backup.clear();
        return fail(why);
    }
    drop(backup);
    SyncFolder(folder);

    // Taken only after the disk work, so readers are held up just for the memory update.
    std::unique_lock index(indexMutex_);
    Remember({picId, fileName, 0, 0}, now);
    RebuildTop();
    return PublishOutcome::Published;
}

CommunityStore::RateOutcome CommunityStore::Rate(const std::string& picId, const std::string& fileName, bool like,
                                                 std::string& error) {
    std::lock_guard lock(writeMutex_);
    Statement st;
    // RETURNING hands back the new counts from the update itself, so no second query is needed.
    const char* sql = like ? "UPDATE publications SET likes = likes + 1 WHERE pic_id = ?1 AND file_name = ?2 "
                             "RETURNING likes, dislikes, published_at"
                           : "UPDATE publications SET dislikes = dislikes + 1 WHERE pic_id = ?1 AND file_name = ?2 "
                             "RETURNING likes, dislikes, published_at";
    if (!Prepare(db_, sql, st, error) || !BindText(db_, st, 1, picId, error) || !BindText(db_, st, 2, fileName, error))
        return RateOutcome::Failed;
    int rc = sqlite3_step(st.stmt);
    // Finishing without a row means that no publication matched.
    if (rc == SQLITE_DONE) return RateOutcome::NotFound;
    if (rc != SQLITE_ROW) {
        error = DbError(db_, "rate");
        return RateOutcome::Failed;
    }
    // Column values are valid only until the next step, so they are read now.
    Publication p{picId, fileName, sqlite3_column_int64(st.stmt, 0), sqlite3_column_int64(st.stmt, 1)};
    const int64_t publishedAt = sqlite3_column_int64(st.stmt, 2);
    // Running the statement to its end commits the update, as no explicit transaction is open. The
    // index is changed only after that.
    if ((rc = sqlite3_step(st.stmt)) != SQLITE_DONE) {
        error = DbError(db_, "rate");
        return RateOutcome::Failed;
    }
    std::unique_lock index(indexMutex_);
    Remember(std::move(p), publishedAt);
    RebuildTop();
    return RateOutcome::Rated;
}

std::optional<Publication> CommunityStore::Find(const std::string& picId, const std::string& fileName) const {
    std::shared_lock index(indexMutex_);
    auto found = byKey_.find(Key(picId, fileName));
    if (found == byKey_.end()) return std::nullopt;
    // Returns a copy, because the entry may change once the lock is released.
    return entries_[found->second].publication;
}

// The caller must hold indexMutex_. The visitor runs under that lock, so it must not call Publish
// or Rate on this store, which would wait for the lock its own thread holds.
void CommunityStore::VisitSample(const std::vector<size_t>& pool, size_t limit, const Visit& visit) const {
    const size_t n = pool.size();
    std::vector<size_t> chosen;
    // Also keeps n - limit below from wrapping around.
    if (limit >= n) {
        chosen = pool;
    } else {
        // Floyd's sampling: `limit` distinct positions without copying the pool.
        chosen.reserve(limit);
        std::vector<size_t> positions;
        positions.reserve(limit);
        // For n = 5 and limit = 2, j is 3 and then 4. If the second draw repeats the first, 4 is
        // taken instead, which cannot be in the list yet because the first draw was at most 3.
        for (size_t j = n - limit; j < n; ++j) {
            size_t t = std::uniform_int_distribution<size_t>(0, j)(Rng());
            size_t pick = std::find(positions.begin(), positions.end(), t) == positions.end() ? t : j;
            positions.push_back(pick);
        }
        for (size_t p : positions) chosen.push_back(pool[p]);
    }
    // The sampling picks a fair set but not a fair order, and a fully copied pool is still in its
    // stored order.
    std::shuffle(chosen.begin(), chosen.end(), Rng());
    for (size_t i : chosen) visit(entries_[i].listed);
}

void CommunityStore::Random(size_t limit, const Visit& visit) const {
    std::shared_lock index(indexMutex_);
    VisitSample(all_, limit, visit);
}

void CommunityStore::RandomOfPicture(const std::string& picId, size_t limit, const Visit& visit) const {
    std::shared_lock index(indexMutex_);
    auto found = byPicture_.find(picId);
    // An unknown picture is not an error: the visitor is just not called.
    if (found != byPicture_.end()) VisitSample(found->second, limit, visit);
}

void CommunityStore::Top(size_t limit, const Visit& visit) const {
    std::shared_lock index(indexMutex_);
    for (size_t i = 0; i < std::min(limit, top_.size()); ++i) visit(entries_[top_[i]].listed);
}

std::string CommunityStore::ImagePath(const std::string& picId, const std::string& fileName) const {
    // Picture "12" and file name "ann" under "uploads" give "uploads/12/ann.png". The folder is
    // set by Open, so this is meaningful only afterwards.
    return (fs::path(uploadsDir_) / picId / (fileName + ".png")).string();
}

size_t CommunityStore::Count() const {
    std::shared_lock index(indexMutex_);
    return entries_.size();
}

}  // namespace Tintora::Server
