/*
 * Reads the community settings from a JSON file and locates that file relative to a content
 * folder. Values pass through a table of validators before they reach the caller's struct. Load
 * overlays the struct it is given, so the caller fills in the fallback values first.
 */
#include "tools/content-server/CommunityConfig.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/storage/FileIO.hpp"
#include "tools/content-server/RequestChecks.hpp"

namespace Tintora::Server {

CommunityConfig CommunityConfig::Defaults() { return {"Rk7Tq2Mx9B", "Wp4Zn8Hc3L", "community"}; }

bool CommunityConfig::Load(const std::string& path, CommunityConfig& out, std::string& error) {
    Engine::FileData file = Engine::ReadFile(path);
    if (!file) {
        error = file.error;
        return false;
    }
    // The false argument turns exceptions off. Malformed text yields a discarded value, which is
    // not an object and takes the same error path.
    nlohmann::json doc = nlohmann::json::parse(*file.bytes, nullptr, false);
    if (!doc.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    // Working on a copy leaves `out` untouched when a later field turns out bad.
    CommunityConfig result = out;
    struct Field {
        const char* key;
        std::string* target;
        bool (*valid)(std::string_view);
    };
    const Field fields[] = {{"readKey", &result.readKey, IsValidAccessKey},
                            {"writeKey", &result.writeKey, IsValidAccessKey},
                            {"dataSegment", &result.dataSegment, IsValidDataSegment}};
    for (const Field& f : fields) {
        auto it = doc.find(f.key);
        if (it == doc.end()) continue;
        // The type test must come first, because get_ref throws when the value is not a string.
        if (!it->is_string() || !f.valid(it->get_ref<const std::string&>())) {
            error = path + ": bad value for \"" + f.key + "\"";
            return false;
        }
        *f.target = it->get<std::string>();
    }
    out = std::move(result);
    return true;
}

std::string CommunityConfig::FindBesideContent(const std::string& contentDir) {
    if (contentDir.empty()) return {};
    std::error_code ec;
    // Making the path absolute gives even a bare "content" a parent folder. For
    // "/srv/assets/content/" the candidate is "/srv/assets/config/community.json".
    std::filesystem::path dir = std::filesystem::absolute(contentDir, ec).lexically_normal();
    if (ec) return {};
    if (!dir.has_filename()) dir = dir.parent_path();  // "assets/content/" names the same folder
    std::filesystem::path candidate = dir.parent_path() / "config" / "community.json";
    return std::filesystem::is_regular_file(candidate, ec) ? candidate.string() : std::string();
}

}  // namespace Tintora::Server
