/*
 * Reads, edits, writes and builds the list of files that a content root offers. Load reads a file
 * and hands its text to Parse, which checks each entry through ReadEntry and stops at the first
 * fault; BuildFromFolder makes the same structure from files on disk. A failed result may still
 * hold the entries gathered before the error, so callers must test it before using the catalogue.
 */
#include "engine/content/ContentCatalog.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/content/ContentFiles.hpp"
#include "engine/content/ContentKey.hpp"
#include "engine/net/Digest.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Accepts lower case only, so callers pass text through Lower first.
bool IsHexDigest(const std::string& s) {
    return s.size() == 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Reads one entry; empty on success, else the reason.
std::string ReadEntry(const Json& j, ContentEntry& e) {
    if (!j.is_object()) return "is not an object";
    auto key = j.find("key");
    if (key == j.end() || !key->is_string()) return "has no \"key\" text";
    e.key = key->get<std::string>();
    // The key is stored before the check so that the messages can quote it.
    if (std::string why = ContentKeyError(e.key); !why.empty())
        return "key " + QuotedContentKey(e.key) + " refused: " + why;
    auto size = j.find("size");
    // The parser marks only non-negative whole numbers as unsigned, so -1 and 5.0 are both
    // refused.
    if (size == j.end() || !size->is_number_unsigned())
        return "(" + QuotedContentKey(e.key) + ") has no \"size\" of 0 or more bytes";
    e.size = size->get<uint64_t>();
    auto sha = j.find("sha256");
    if (sha == j.end() || !sha->is_string() || !IsHexDigest(Lower(sha->get<std::string>())))
        return "(" + QuotedContentKey(e.key) + ") has no \"sha256\" of 64 hexadecimal digits";
    // Upper-case digits are accepted on input but stored in lower case, giving each hash one
    // spelling.
    e.sha256 = Lower(sha->get<std::string>());
    auto path = j.find("path");
    if (path == j.end() || !path->is_string()) return "(" + QuotedContentKey(e.key) + ") has no \"path\" text";
    e.path = path->get<std::string>();
    // Paths obey the same rules as keys, even when the two differ.
    if (std::string why = ContentKeyError(e.path); !why.empty())
        return "(" + QuotedContentKey(e.key) + ") path " + QuotedContentKey(e.path) + " refused: " + why;
    return {};
}

}  // namespace

// A linear scan. The pointer refers into entries, so adding or removing entries can invalidate it.
const ContentEntry* ContentCatalog::Find(std::string_view key) const {
    for (const ContentEntry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

// A replacement keeps its position and a new entry goes to the end, so a sorted list may not stay
// sorted.
void ContentCatalog::Put(ContentEntry entry) {
    for (ContentEntry& e : entries) {
        if (e.key == entry.key) {
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

bool ContentCatalog::Remove(std::string_view key) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const ContentEntry& e) { return e.key == key; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

std::string ContentCatalog::ToText() const {
    Json j = Json::object();
    j["version"] = version;
    j["entries"] = ToJsonValue(entries);
    return DumpJson(j);
}

FileResult ContentCatalog::Save(const std::string& file) const { return WriteFileMakingFolders(file, ToText()); }

ContentCatalogResult ContentCatalog::Parse(std::string_view text) {
    ContentCatalogResult r;
    Json j;
    ParseResult parsed = ParseJsonText(text, j);
    // Tested before the general failure so that empty text gets its own message.
    if (parsed.status == ParseStatus::Empty) {
        r.error = "content catalogue is empty";
        return r;
    }
    if (!parsed) {
        r.error = "content catalogue is not valid JSON: " + parsed.error;
        return r;
    }
    if (!j.is_object()) {
        r.error = std::string("content catalogue is not a JSON object but ") + j.type_name();
        return r;
    }
    auto version = j.find("version");
    // The version is optional and stays 0 when absent; 1.5 or "3" is an error.
    if (version != j.end()) {
        if (!version->is_number_integer()) {
            r.error = "content catalogue \"version\" is not a whole number";
            return r;
        }
        r.catalog.version =
            version->is_number_unsigned() ? static_cast<int64_t>(version->get<uint64_t>()) : version->get<int64_t>();
    }
    auto list = j.find("entries");
    if (list == j.end() || !list->is_array()) {
        r.error = "content catalogue has no \"entries\" list";
        return r;
    }
    std::set<std::string> seen;
    r.catalog.entries.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ContentEntry e;
        if (std::string why = ReadEntry((*list)[i], e); !why.empty()) {
            r.error = "content catalogue entry " + std::to_string(i) + " " + why;
            return r;
        }
        // insert reports false for a key already in the set, which catches duplicates without
        // rescanning the list.
        if (!seen.insert(e.key).second) {
            r.error = "content catalogue lists key " + QuotedContentKey(e.key) + " twice";
            return r;
        }
        r.catalog.entries.push_back(std::move(e));
    }
    return r;
}

ContentCatalogResult ContentCatalog::Load(const std::string& file) {
    FileData data = ReadFile(file);
    if (!data) {
        ContentCatalogResult r;
        r.error = data.error;
        return r;
    }
    ContentCatalogResult r = Parse(*data.bytes);
    // Parse knows only the text, so the file name is added here.
    if (!r) r.error = file + ": " + r.error;
    return r;
}

ContentCatalogResult ContentCatalog::BuildFromFolder(const std::string& folder, int64_t version) {
    ContentCatalogResult r;
    r.catalog.version = version;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        r.error = "content folder " + folder + " is not a folder";
        return r;
    }
    const fs::path root(folder);
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
    // The error_code forms keep the walk from throwing. An error ends the loop just as reaching
    // the end does, and the check of ec after it tells the two apart.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().starts_with(".")) {
            // continue alone would skip just the folder's own entry; this also keeps the walk out
            // of its contents, such as everything below ".cache".
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // With root "content", the file "content/Previews/3/cat.png" becomes "Previews/3/cat.png",
        // with forward slashes on every platform.
        const std::string rel = p.lexically_relative(root).generic_string();
        // Matches at the top only: "old/content_catalog.json" is listed like any other file.
        if (rel == kFileName) continue;
        // One unusable name fails the whole build rather than being left out unnoticed.
        if (std::string why = ContentKeyError(rel); !why.empty()) {
            r.error = "content folder " + folder + ": " + QuotedContentKey(rel) + " cannot be a key: " + why;
            return r;
        }
        FileData data = ReadFile(p.string());
        if (!data) {
            r.error = data.error;
            return r;
        }
        // Size and hash come from the same bytes in memory, so they agree even if the file changes
        // later.
        r.catalog.entries.push_back({rel, data.bytes->size(), Sha256Hex(*data.bytes), rel});
    }
    if (ec) {
        r.error = "content folder " + folder + " could not be listed: " + ec.message();
        return r;
    }
    // Directory order is unspecified; sorting makes equal folders give equal catalogues.
    std::sort(r.catalog.entries.begin(), r.catalog.entries.end(),
              [](const ContentEntry& a, const ContentEntry& b) { return a.key < b.key; });
    return r;
}

}  // namespace Engine
