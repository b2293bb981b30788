#pragma once
// A content catalogue: every key a content root offers, with the size and SHA-256 of its bytes
// and its path below that root. Stored as "content_catalog.json":
//
//     {"version":3,"entries":[{"key":"Previews/3/cat.png","size":5123,"sha256":"9f...","path":"Previews/3/cat.png"}]}
//
// Reading validates everything a download or a cache path is later built from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileIO.hpp"

namespace Engine {

struct ContentEntry {
    std::string key;
    uint64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits
    std::string path;    // below the content root; a key itself when built from a folder

    bool operator==(const ContentEntry&) const = default;
    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("size", size);
        v("sha256", sha256);
        v("path", path);
    }
};

struct ContentCatalogResult;

class ContentCatalog {
public:
    static constexpr const char* kFileName = "content_catalog.json";

    int64_t version = 0;
    std::vector<ContentEntry> entries;

    // Null when the key is not listed.
    const ContentEntry* Find(std::string_view key) const;
    // Adds the entry, or replaces the one with the same key.
    void Put(ContentEntry entry);
    bool Remove(std::string_view key);

    std::string ToText() const;
    FileResult Save(const std::string& file) const;

    // Fails with a reason naming the entry for malformed JSON, a missing or mistyped field, a
    // refused key or path, a bad hash or a key listed twice.
    static ContentCatalogResult Parse(std::string_view text);
    static ContentCatalogResult Load(const std::string& file);
    // Lists every regular file below `folder` (the catalogue file at its top and names starting
    // with "." left out) with its relative path as key and path, sorted by key.
    static ContentCatalogResult BuildFromFolder(const std::string& folder, int64_t version = 1);
};

struct ContentCatalogResult {
    ContentCatalog catalog;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace Engine
