/*
 * Binary-searches the narrowest width at which the wrapped text is no taller than at full width,
 * and sets the rect to it. LateUpdate runs the search again only when the text, font size or font
 * has changed.
 */
#include "app/common/BalancedText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;

namespace Tintora::Common {

void BalancedText::LateUpdate() {
    const UI::Text* t = GetComponent<UI::Text>();
    if (!t) return;
    if (t->text() == _text && t->fontSize() == _fontSize && t->font().get() == _font) return;
    Balance();
}

void BalancedText::Balance() {
    UI::Text* t = GetComponent<UI::Text>();
    auto* rt = dynamic_cast<UI::RectTransform*>(transform());
    if (!t || !rt) return;
    // Remembered before the early returns, so that an unsuitable text is not tried again each
    // frame.
    _text = t->text();
    _fontSize = t->fontSize();
    _font = t->font().get();
    if (rt->anchorMin().x != rt->anchorMax().x) return;
    // Taken once, before any narrowing, so later searches start from the full width.
    if (_fullWidth < 0.0f) _fullWidth = rt->sizeDelta().x;
    const Vector2 size = rt->sizeDelta();
    rt->SetSizeDelta({_fullWidth, size.y});
    if (t->horizontalOverflow() != UI::Text::HorizontalWrapMode::Wrap || _fullWidth <= 0.0f) return;
    // One line, or a text that must shrink to fit anyway: nothing to even out.
    if (t->preferredWidth() <= _fullWidth) return;
    const float height = t->preferredHeight();
    if (height > rt->rect().height + 0.5f) return;
    // hi is always a width that fits. From 400 the gap falls below 0.5 after ten halvings.
    float lo = 0.0f, hi = _fullWidth;
    for (int i = 0; i < 14 && hi - lo > 0.5f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        rt->SetSizeDelta({mid, size.y});
        if (t->preferredHeight() <= height + 0.01f)
            hi = mid;
        else
            lo = mid;
    }
    rt->SetSizeDelta({std::min(_fullWidth, hi + 1.0f), size.y});
}

}  // namespace Tintora::Common
