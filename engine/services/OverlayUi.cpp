/*
 * Builds the common parts of in-app dialogs: an overlay root that fades in, a card, labels,
 * buttons and two sprites computed in code. A dialog calls CreateRoot first, puts a card under
 * that root, then places labels and buttons on the card by centre offsets. No open dialog is
 * tracked here; the caller holds the root and destroys it. Two sprite caches outlive a call, one
 * permanent and one weak.
 */
#include "engine/services/OverlayUi.hpp"

#include "engine/l10n/Localization.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
namespace {

// With both anchors on the parent's centre, the size delta is the rect's own size and the position
// is the offset between the two centres, so resizing the parent does not stretch the child.
UI::RectTransform* Centred(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    auto* rt = static_cast<UI::RectTransform*>(GameObject::CreateWith<UI::RectTransform>(name, parent)->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

}  // namespace

GameObject* OverlayUi::CreateRoot(const std::string& name) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>(name);
    auto* canvas = go->AddComponent<UI::Canvas>();
    canvas->renderMode = UI::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = go->AddComponent<UI::CanvasScaler>();
    scaler->uiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = go->AddComponent<UI::CanvasGroup>();
    DontDestroyOnLoad(go);

    auto* backdrop = static_cast<UI::RectTransform*>(
        GameObject::CreateWith<UI::RectTransform>("Backdrop", go->transform())->transform());
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetOffsetMin({0, 0});
    backdrop->SetOffsetMax({0, 0});
    backdrop->gameObject()->AddComponent<UI::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.45f));

    // Unscaled time lets the dialog appear while the game is paused. The root can be destroyed
    // within the 0.15 seconds, so the tween holds a Ref: once it is empty, the getter answers the
    // end value and the setter does nothing.
    group->alpha = 0.0f;
    Ref<UI::CanvasGroup> fading(group);
    Tweens::To([fading] { return fading.get() ? fading.get()->alpha : 1.0f; },
               [fading](float a) {
                   if (UI::CanvasGroup* g = fading.get()) g->alpha = a;
               },
               1.0f, 0.15f)
        .SetTarget(go)
        .SetUpdate(true);
    return go;
}

UI::RectTransform* OverlayUi::MakeCard(Transform* parent, Vector2 size) {
    UI::RectTransform* rt = Centred("Card", parent, {0, 0}, size);
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetSprite(RoundedSprite());
    img->SetType(UI::Image::Type::Sliced);
    img->SetColor(Color::white());
    return rt;
}

UI::Text* OverlayUi::MakeLabel(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                               Vector2 centre, Vector2 size, Color color) {
    UI::RectTransform* rt = Centred(name, parent, centre, size);
    auto* label = rt->gameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // The text takes no part in hit tests, so a click on a button's caption lands on the button's
    // image beneath it.
    label->raycastTarget = false;
    return label;
}

UI::Button* OverlayUi::MakeButton(Transform* parent, const std::string& name, const std::string& label, Vector2 centre,
                                  Vector2 size, Color fill, Color textColor) {
    UI::RectTransform* rt = Centred(name, parent, centre, size);
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetSprite(RoundedSprite());
    img->SetType(UI::Image::Type::Sliced);
    img->SetColor(fill);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    // The caption is 42% of the height, cut to a whole number and at least 20: height 90 gives 37,
    // height 40 gives 16.8 and so 20. An empty label creates no text object.
    if (!label.empty()) {
        MakeLabel(rt, "Label", label, static_cast<int>(std::max(20.0f, size.y * 0.42f)), {0, 0}, size, textColor);
    }
    return button;
}

UI::Button* OverlayUi::FindButton(const GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (UI::Button* b : root->GetComponentsInChildren<UI::Button>(true)) {
        if (b->gameObject()->name() == name) return b;
    }
    return nullptr;
}

const std::shared_ptr<Sprite>& OverlayUi::RoundedSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int size = 64;
        constexpr float radius = 24.0f;
        std::vector<Color32> pixels(static_cast<size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distance outside the rounded square, measured from pixel centres; one pixel
                // of soft edge keeps the corners smooth.
                float px = std::abs(x + 0.5f - size / 2.0f) - (size / 2.0f - radius);
                float py = std::abs(y + 0.5f - size / 2.0f) - (size / 2.0f - radius);
                // Negative parts are cut to 0, so straight edges are measured along one axis and
                // corners by true distance. Pixel (0, 0) has px = py = 23.5, distance 33.2 and
                // outside = 9.2, so alpha is 0; pixel (0, 32) has outside = -0.5, so alpha is 1.
                float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) - radius;
                float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
                pixels[static_cast<size_t>(y) * size + x] =
                    Color32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f + 0.5f));
            }
        }
        auto texture = std::make_shared<Texture2D>(size, size);
        texture->SetPixels32(std::move(pixels));
        // Borders equal to the radius keep the corners undistorted; the 16 pixels between them are
        // what stretches.
        return Sprite::Create(texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                              100.0f, Vector4{radius, radius, radius, radius});
    }();
    return sprite;
}

// Sampled 4x4 per pixel for soft edges.
std::shared_ptr<Sprite> OverlayUi::StarSprite() {
    constexpr int size = 96;
    // Held weakly: the sprite goes when its last user drops it, and the next call draws it again.
    static std::weak_ptr<Sprite> cached;
    if (auto sprite = cached.lock()) return sprite;
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        // Even points lie on the outer radius, 46.08, and odd ones on the inner, 19.2. The shift
        // of 2.88 evens out the margins: y runs from about 7.8 to 91.2 instead of 10.7 to 94.1.
        const float r = (i % 2 == 0 ? 0.48f : 0.2f) * size;
        points.push_back({size / 2.0f + r * std::cos(angle), size / 2.0f + r * std::sin(angle) - 0.03f * size});
    }
    auto inside = [&points](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            // Even-odd rule: each edge crossed at a greater x flips the answer. The first test
            // rejects horizontal edges, so the division that follows it has no zero divisor; keep
            // the two in this order.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    Image image;
    image.width = size;
    image.height = size;
    image.channels = 4;
    image.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f);
            // Coverage becomes alpha over the white fill: 16 hits give 255, 8 give 127, none gives
            // 0.
            image.pixels[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(hits * 255 / 16);
        }
    auto texture = Texture2D::FromImage(image);
    // A failure is not cached, so the next call tries again.
    if (!texture) return nullptr;
    texture->SetFilterMode(FilterMode::Bilinear);
    auto sprite = Sprite::Create(texture, Rect{0, 0, size, size}, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0});
    cached = sprite;
    return sprite;
}

std::string OverlayUi::Say(std::string_view term, const char* english) {
    return Localization::HasTerm(term) ? Localization::GetTranslation(term) : std::string(english);
}

}  // namespace Engine
