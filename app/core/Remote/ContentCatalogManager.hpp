#pragma once
// Refreshes the content service's remote catalogues once per run, and points the service at
// the fallback host when the host check chose it.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Engine {
class ContentService;
}

namespace Tintora::Remote {

class ContentCatalogManager : public Engine::Component {
    ENGINE_COMPONENT(ContentCatalogManager)

public:
    static constexpr const char* TAG = "[Content] ";

    // Set by the app object: the content service and the default content host's name.
    Engine::ContentService* content = nullptr;
    std::string defaultHost;
    // Seconds the catalogue check and update may take each (a setting): start-up waits for them.
    int timeout = 3;

    template <class V>
    void Visit(V& v) {
        v("timeout", timeout);
    }

    void UpdateContentCatalogs();
    // The content service's URL hook: the default host becomes the session's override host.
    std::string OverrideHostUrl(const std::string& request) const;
    static std::string Rewrite(const std::string& url, const std::string& defaultHost);

private:
    Engine::Routine UpdateCatalogsRoutine();
};

}  // namespace Tintora::Remote
