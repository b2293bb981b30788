#pragma once
// Building blocks of the dialogs that stand in for phone system screens (consent form, review
// card, share sheet). Each dialog lives on its own overlay canvas drawn above everything the
// app shows, the splash screen and the scene-transition cover included.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace Engine {
class GameObject;
class Sprite;
class Transform;
namespace UI {
class Button;
class Text;
class RectTransform;
}  // namespace UI

class OverlayUi {
public:
    // Above any canvas the app makes, and above the ads overlays too.
    static constexpr int kSortingOrder = 32200;

    // A screen-filling overlay canvas (1080x1920 reference) with a dimmed backdrop that takes
    // every click, kept across scene loads. Its CanvasGroup fades it in.
    static GameObject* CreateRoot(const std::string& name);
    // A white rounded card centred on the screen.
    static UI::RectTransform* MakeCard(Transform* parent, Vector2 size);
    // Placed by its centre relative to the parent's centre.
    static UI::Text* MakeLabel(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                               Vector2 centre, Vector2 size, Color color);
    static UI::Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, Vector2 centre,
                                  Vector2 size, Color fill, Color textColor);
    // The first button named `name` under root (inactive ones included); null when none.
    static UI::Button* FindButton(const GameObject* root, std::string_view name);
    // A white square with rounded corners, sliced so it stretches to any size.
    static const std::shared_ptr<Sprite>& RoundedSprite();
    // The text of a term in the app's language, as a phone draws its own screens in the
    // device's; `english` when no language file has the term.
    static std::string Say(std::string_view term, const char* english);
    // A white five-pointed star: the text fonts have no star of their own.
    static std::shared_ptr<Sprite> StarSprite();
};

}  // namespace Engine
