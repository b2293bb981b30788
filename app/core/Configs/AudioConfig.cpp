#include "app/core/Configs/AudioConfig.hpp"

#include "app/core/Utils/CommonStrings.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Configs {

using Engine::Prefs;
using Utils::CommonStrings;

namespace {
bool Flip(bool& flag, const char* key) {
    flag = !flag;
    Prefs::SetInt(key, flag ? 1 : 0);
    return flag;
}
}  // namespace

void AudioConfig::InitSoundConfig() {
    musicOn = Prefs::GetInt(CommonStrings::MusicKey, 1) == 1;
    soundOn = Prefs::GetInt(CommonStrings::SoundKey, 1) == 1;
    vibroOn = Prefs::GetInt(CommonStrings::VibroKey, 1) == 1;
}

bool AudioConfig::ToggleMusic() { return Flip(musicOn, CommonStrings::MusicKey); }
bool AudioConfig::ToggleSound() { return Flip(soundOn, CommonStrings::SoundKey); }
bool AudioConfig::ToggleVibro() { return Flip(vibroOn, CommonStrings::VibroKey); }
bool AudioConfig::ToggleNotification() { return Flip(notificationsOn, CommonStrings::NotificationsKey); }

void AudioConfig::TurnOffMusic() {
    musicOn = false;
    Prefs::SetInt(CommonStrings::MusicKey, 0);
}

bool AudioConfig::NotNeedPlaySound(int currentSceneId) const {
    return !soundOn || (muteSoundsOnColoringSceneWhenMusicEnabled && currentSceneId == 1 && musicOn);
}

}  // namespace Tintora::Configs
