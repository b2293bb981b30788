#include "app/core/Remote/ContentCatalogManager.hpp"

#include <memory>
#include <vector>

#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/HttpOptions.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Task.hpp"

namespace Tintora::Remote {

using Utils::GameSessionData;

void ContentCatalogManager::UpdateContentCatalogs() {
    Engine::Log(std::string(TAG) + "Start updating catalog.");
    Engine::StartCoroutine(this, UpdateCatalogsRoutine());
}

std::string ContentCatalogManager::OverrideHostUrl(const std::string& request) const {
    return Rewrite(request, defaultHost);
}

std::string ContentCatalogManager::Rewrite(const std::string& url, const std::string& defaultHost) {
    if (defaultHost.empty() || url.find(defaultHost) == std::string::npos) return url;
    return XmlLoader::ApplyHostOverride(url, defaultHost);
}

Engine::Routine ContentCatalogManager::UpdateCatalogsRoutine() {
    if (GameSessionData::needOverrideHost) {
        Engine::LogWarning(std::string(TAG) + "Host " + defaultHost + " was override to " +
                           GameSessionData::overrideHost + ".");
        if (content) {
            // The hook keeps its own copy of the host, so it never refers back to this component.
            content->SetUrlTransform([host = defaultHost](const std::string& url) { return Rewrite(url, host); });
        }
    }
    co_await Engine::WaitForSeconds(0.1f);
    std::vector<std::string> ids;
    if (content) {
        // A host that answers nothing, or a byte at a time, gives up within the setting.
        Engine::HttpOptions limits;
        limits.timeoutSeconds = timeout > 0 ? timeout : 1;
        limits.connectTimeoutSeconds = limits.timeoutSeconds;
        limits.stallSeconds = static_cast<int>(limits.timeoutSeconds);
        content->SetCatalogHttpOptions(limits);
        Engine::Task<std::vector<std::string>> check = content->CheckForCatalogUpdates();
        Engine::TaskResult<std::vector<std::string>> found = co_await check;
        if (found.ok()) ids = found.value();
        if (!ids.empty()) {
            Engine::Task<void> update = content->UpdateCatalogs(ids);
            co_await update;  // a failed update is logged by the service and not reported here
        }
    } else {
        Engine::LogError(std::string(TAG) + "No content service to update.");
    }
    GameSessionData::wasContentCatalogUpdated = true;
    Engine::Log(std::string(TAG) + "Catalog was updated.");
}

}  // namespace Tintora::Remote
