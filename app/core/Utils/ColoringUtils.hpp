#pragma once
// The colouring screen's first-time hint, and its first-use state of one run.
#include "engine/storage/Prefs.hpp"

namespace Tintora::Utils {

class ColoringUtils {
public:
    static constexpr const char* LongtapFeatureShownKey = "LongtapFeatureShown";

    // Set once a long tap of the run has lasted long enough to count as used.
    static inline bool longTapLoggedToday = false;

    static bool ShouldShowLongtapFeatureDialog() { return Engine::Prefs::GetInt(LongtapFeatureShownKey, 0) != 1; }
    static void MarkAsShownLongtapFeatureDialog() { Engine::Prefs::SetInt(LongtapFeatureShownKey, 1); }
};

}  // namespace Tintora::Utils
