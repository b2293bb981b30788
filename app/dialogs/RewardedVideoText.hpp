#pragma once
// A text of a rewarded-ad dialog and the term it shows; the dialogs fill them in the current
// language, with a font that covers it, each time they show.
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Dialogs {

struct RewardedVideoText {
    Engine::Ref<Engine::UI::Text> text;
    std::string term;

    static void ApplyAll(const std::vector<RewardedVideoText>& texts);
};

}  // namespace Tintora::Dialogs
