#pragma once
// The menu's first-time hints.
namespace Tintora::Utils {

class MenuUtils {
public:
    static constexpr const char* MusicFeatureShownKey = "MusicFeatureShown";

    // Only installations whose first start ran an older version are told of the music; on a
    // fresh installation of this version the hint is marked as shown at once.
    static bool ShouldShowMusicFeatureDialog();
    static void MarkAsShownMusicFeatureDialog();
};

}  // namespace Tintora::Utils
