#pragma once
// Centred text that wraps is given lines of even length: its rect is narrowed to the least
// width that still holds it in as many lines, so that no word is left alone on the last one.
// For a text of fixed width (anchors at one point); the rect keeps its centre.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace Engine::UI {
class Font;
}

namespace Tintora::Common {

class BalancedText : public Engine::Component {
    ENGINE_COMPONENT(BalancedText)
public:
    // Does it now, whatever was seen before.
    void Balance();

protected:
    void LateUpdate() override;

private:
    float _fullWidth = -1.0f;
    std::string _text;
    int _fontSize = 0;
    const Engine::UI::Font* _font = nullptr;
};

}  // namespace Tintora::Common
