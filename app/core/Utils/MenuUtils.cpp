/*
 * Decides on the music hint from the saved start version first and the saved shown flag second.
 */
#include "app/core/Utils/MenuUtils.hpp"

#include "app/core/Core/Analytics/AmplitudeManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Utils {

bool MenuUtils::ShouldShowMusicFeatureDialog() {
    const std::string startVersion = Engine::Prefs::GetString(Core::AmplitudeManager::StartVersionKey);
    // An empty start version counts as a fresh installation. Marking now keeps the hint away after
    // an update, when the versions will differ.
    if (startVersion.empty() || startVersion == Engine::Application::version()) {
        MarkAsShownMusicFeatureDialog();
        return false;
    }
    return Engine::Prefs::GetInt(MusicFeatureShownKey, 0) != 1;
}

void MenuUtils::MarkAsShownMusicFeatureDialog() { Engine::Prefs::SetInt(MusicFeatureShownKey, 1); }

}  // namespace Tintora::Utils
