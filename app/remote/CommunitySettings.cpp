/*
 * Holds the run's community settings and default host in two file-level variables and derives
 * addresses, key digests and id checks from them. Settings fills its variable on first use, so Url
 * and the digests work without any set-up call. The default host has no such source: it stays
 * empty until SetDefaultHost is called.
 */
#include "app/remote/CommunitySettings.hpp"

#include <algorithm>
#include <optional>

#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Url.hpp"

namespace Tintora::Remote {

namespace {
std::optional<CommunitySettings> gSettings;
std::string gDefaultHost;
}  // namespace

CommunitySettings& CommunityEndpoint::Settings() {
    if (!gSettings) {
        // The defaults are in place before loading, so a value the load does not set keeps its
        // default.
        gSettings.emplace();
        Configs::ConfigLoader::Load("community.json", *gSettings);
    }
    return *gSettings;
}

// Called before the first Settings(), this keeps "community.json" from being read at all.
void CommunityEndpoint::SetSettings(const CommunitySettings& settings) { gSettings = settings; }

void CommunityEndpoint::SetDefaultHost(std::string host) { gDefaultHost = std::move(host); }

const std::string& CommunityEndpoint::DefaultHost() { return gDefaultHost; }

std::string CommunityEndpoint::Host() {
    // Both are needed: with the flag set but an empty override, the default host still applies.
    if (Utils::GameSessionData::needOverrideHost && !Utils::GameSessionData::overrideHost.empty())
        return Utils::GameSessionData::overrideHost;
    return gDefaultHost;
}

std::string CommunityEndpoint::Url(std::string_view path) {
    std::string tail = "/" + Settings().dataSegment;
    // "list" and "/list" both end as "/community/list" with the default segment; an empty path
    // adds no trailing slash.
    if (!path.empty() && path.front() != '/') tail += '/';
    tail += path;
    return Engine::MakeUrl(Host(), tail);
}

std::string CommunityEndpoint::ReadDigest() { return Engine::Md5Hex(Settings().readKey); }

std::string CommunityEndpoint::WriteDigest() { return Engine::Md5Hex(Settings().writeKey); }

bool CommunityEndpoint::IsValidId(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void CommunityEndpoint::Reset() {
    // References handed out by Settings() are invalid from here on.
    gSettings.reset();
    gDefaultHost.clear();
}

}  // namespace Tintora::Remote
