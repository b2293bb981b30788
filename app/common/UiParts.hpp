#pragma once
// The small pieces the screen builders dress their rects with: rounded surfaces, their soft
// shadows, labels and the tints of a control's states.
#include <string>

#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Common {

inline Engine::UI::Image* RoundedImage(Engine::UI::RectTransform* rt, float radius, Engine::Color color,
                                       float softness = 1.0f) {
    auto* image = rt->gameObject()->AddComponent<Engine::UI::Image>();
    image->SetSprite(UiTheme::RoundedSprite(radius, softness));
    image->SetType(Engine::UI::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

// A soft shadow under a rounded shape of the given size; `spread` scales the theme's softness.
inline void SoftShadow(Engine::Transform* parent, Engine::Vector2 size, float radius, Engine::Vector2 offset,
                       float spread) {
    const UiTheme& theme = UiTheme::Get();
    const float soft = theme.shadowSoftness * spread;
    Engine::UI::RectTransform* s =
        Centered("Shadow", parent, {0.5f, 0.5f}, offset, size + Engine::Vector2{soft * 2, soft * 2});
    RoundedImage(s, radius + soft, theme.shadow, soft)->raycastTarget = false;
}

inline Engine::UI::Text* Label(Engine::UI::RectTransform* rt, const std::string& text, int size, Engine::Color color,
                               Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject()->AddComponent<Engine::UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(anchor);
    t->raycastTarget = false;
    return t;
}

// Tints of a surface colour for a control's states.
inline Engine::UI::ColorBlock Tints(Engine::Color c) {
    Engine::UI::ColorBlock b;
    b.normalColor = c;
    b.highlightedColor = Engine::Color(c.r * 0.97f, c.g * 0.97f, c.b * 0.97f, c.a);
    b.pressedColor = Engine::Color(c.r * 0.86f, c.g * 0.86f, c.b * 0.86f, c.a);
    b.disabledColor = Engine::Color(c.r, c.g, c.b, c.a * 0.45f);
    return b;
}

}  // namespace Tintora::Common
