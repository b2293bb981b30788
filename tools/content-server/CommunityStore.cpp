#include "tools/content-server/CommunityStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace Tintora::Server {
namespace {

// Finalises on every path out of a handler.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string DbError(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database");
}

bool Prepare(sqlite3* db, const char* sql, Statement& st, std::string& error) {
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
    if (sqlite3_bind_text(st.stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        error = DbError(db, "bind");
        return false;
    }
    return true;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

constexpr const char* kColumns = "pic_id, file_name, likes, dislikes";

}  // namespace

CommunityStore::~CommunityStore() {
    if (db_) sqlite3_close(db_);
}

bool CommunityStore::Open(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    if (db_) {
        error = "database already open";
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = "cannot create " + parent.string() + ": " + ec.message();
        return false;
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 2000);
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
    if (!Exec(schema, error)) {
        error = path + ": " + error;
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool CommunityStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "sqlite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool CommunityStore::Publish(const std::string& picId, const std::string& fileName, std::string& error) {
    std::lock_guard lock(mutex_);
    Statement st;
    if (!Prepare(db_,
                 "INSERT INTO publications (pic_id, file_name, published_at) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (pic_id, file_name) DO UPDATE SET published_at = excluded.published_at",
                 st, error))
        return false;
    auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    if (!BindText(db_, st, 1, picId, error) || !BindText(db_, st, 2, fileName, error)) return false;
    sqlite3_bind_int64(st.stmt, 3, static_cast<sqlite3_int64>(now.count()));
    if (sqlite3_step(st.stmt) != SQLITE_DONE) {
        error = DbError(db_, "publish");
        return false;
    }
    return true;
}

CommunityStore::RateOutcome CommunityStore::Rate(const std::string& picId, const std::string& fileName, bool like,
                                                 std::string& error) {
    std::lock_guard lock(mutex_);
    Statement st;
    const char* sql = like ? "UPDATE publications SET likes = likes + 1 WHERE pic_id = ?1 AND file_name = ?2"
                           : "UPDATE publications SET dislikes = dislikes + 1 WHERE pic_id = ?1 AND file_name = ?2";
    if (!Prepare(db_, sql, st, error) || !BindText(db_, st, 1, picId, error) || !BindText(db_, st, 2, fileName, error))
        return RateOutcome::Failed;
    if (sqlite3_step(st.stmt) != SQLITE_DONE) {
        error = DbError(db_, "rate");
        return RateOutcome::Failed;
    }
    return sqlite3_changes(db_) > 0 ? RateOutcome::Rated : RateOutcome::NotFound;
}

bool CommunityStore::Query(const char* sql, const std::vector<std::string>& texts, int limit,
                           std::vector<Publication>& out, std::string& error) {
    std::lock_guard lock(mutex_);
    Statement st;
    if (!Prepare(db_, sql, st, error)) return false;
    int index = 1;
    for (const std::string& text : texts) {
        if (!BindText(db_, st, index++, text, error)) return false;
    }
    sqlite3_bind_int(st.stmt, index, limit);
    std::vector<Publication> rows;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        rows.push_back({ColumnText(st.stmt, 0), ColumnText(st.stmt, 1), sqlite3_column_int64(st.stmt, 2),
                        sqlite3_column_int64(st.stmt, 3)});
    }
    if (rc != SQLITE_DONE) {
        error = DbError(db_, "query");
        return false;
    }
    out = std::move(rows);
    return true;
}

bool CommunityStore::Find(const std::string& picId, const std::string& fileName, std::optional<Publication>& out,
                          std::string& error) {
    static const std::string sql =
        std::string("SELECT ") + kColumns + " FROM publications WHERE pic_id = ?1 AND file_name = ?2 LIMIT ?3";
    std::vector<Publication> rows;
    if (!Query(sql.c_str(), {picId, fileName}, 1, rows, error)) return false;
    out = rows.empty() ? std::nullopt : std::optional<Publication>(std::move(rows.front()));
    return true;
}

bool CommunityStore::Random(int limit, std::vector<Publication>& out, std::string& error) {
    static const std::string sql = std::string("SELECT ") + kColumns + " FROM publications ORDER BY random() LIMIT ?1";
    return Query(sql.c_str(), {}, limit, out, error);
}

bool CommunityStore::Top(int limit, std::vector<Publication>& out, std::string& error) {
    static const std::string sql =
        std::string("SELECT ") + kColumns + " FROM publications ORDER BY likes DESC, published_at DESC LIMIT ?1";
    return Query(sql.c_str(), {}, limit, out, error);
}

bool CommunityStore::RandomOfPicture(const std::string& picId, int limit, std::vector<Publication>& out,
                                     std::string& error) {
    static const std::string sql =
        std::string("SELECT ") + kColumns + " FROM publications WHERE pic_id = ?1 ORDER BY random() LIMIT ?2";
    return Query(sql.c_str(), {picId}, limit, out, error);
}

}  // namespace Tintora::Server
