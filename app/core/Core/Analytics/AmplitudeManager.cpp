/*
 * Init sets plain members and one preference; LogClickOnPreview depends on neither and can be
 * called before it.
 */
#include "app/core/Core/Analytics/AmplitudeManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Core {

void AmplitudeManager::Init() {
    amplitudeInitializing = true;
    trackingOptions = {"disableCity", "disableIPAddress"};
    // Written only when absent, so an updated app keeps the version of its first run.
    if (!Engine::Prefs::HasKey(StartVersionKey))
        Engine::Prefs::SetString(StartVersionKey, Engine::Application::version());
}

nlohmann::json AmplitudeManager::LogClickOnPreview(const std::string& collectionName, const std::string& itemName,
                                                   int itemType, const std::string& place) const {
    // A list of pairs that each begin with text becomes a JSON object.
    return {{"collection_name", collectionName}, {"pic_name", itemName}, {"pic_type", itemType}, {"place", place}};
}

}  // namespace Tintora::Core
