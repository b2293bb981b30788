#pragma once
// A dialog text that follows the language: its term's translation (when it has a term) and a
// font with the language's glyphs, set again whenever the language changes. The shared dialogs
// live for the whole run, so a switch in the settings must reach them.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Menu {

class DialogText : public Engine::Component {
    ENGINE_COMPONENT(DialogText)
public:
    // Empty: the text is set by its dialog; only the font follows the language.
    std::string term;

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tintora::Menu
