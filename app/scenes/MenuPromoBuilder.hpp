#pragma once
// The promo carousel under the menu's header, with its main page's template.
namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI
namespace Tintora::Menu {
class PromoBlockManager;
}

namespace Tintora::Scenes {

// The block goes under `header` inside the menu canvas `ui`; the gallery `list` below makes
// room for it. `templates` holds the page templates (inactive).
Menu::PromoBlockManager* BuildMenuPromo(Engine::UI::RectTransform* ui, Engine::UI::RectTransform* header,
                                        Engine::UI::RectTransform* list, Engine::UI::RectTransform* templates,
                                        Engine::UI::Canvas* canvas);

}  // namespace Tintora::Scenes
