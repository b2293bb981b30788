#include "app/core/Core/Analytics/AmplitudeManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Core {

void AmplitudeManager::Init() {
    amplitudeInitializing = true;
    trackingOptions = {"disableCity", "disableIPAddress"};
    if (!Engine::Prefs::HasKey(StartVersionKey))
        Engine::Prefs::SetString(StartVersionKey, Engine::Application::version());
}

}  // namespace Tintora::Core
