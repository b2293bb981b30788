#pragma once
// The finish screen's community parts: the community and share-to buttons in its button row,
// the share-to bubble, the community dialog with its item template, the more-publications
// popup and their toast.
#include <string>

#include "engine/core/Math.hpp"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI
namespace Tintora::Common {
class CommunityImageNotification;
}
namespace Tintora::Remote {
class UploadedItem;
}
namespace Tintora::Coloring {
class ColoringFreeModeManager;
class FinishScreenManager;
}  // namespace Tintora::Coloring

namespace Tintora::Scenes {

// `row` is the finish screen's button row, `top` its top strip, `front` its front layer; the
// dialogs get a canvas of their own above the finish canvas.
void BuildFinishCommunity(Coloring::FinishScreenManager* finish, Coloring::ColoringFreeModeManager* freeMode,
                          Engine::UI::RectTransform* row, Engine::UI::RectTransform* top,
                          Engine::UI::RectTransform* front);

// The parts the menu's community dialog shares with the finish screen's.
namespace CommunityParts {
std::string IconPath(const std::string& area, const std::string& name);
Common::CommunityImageNotification* Toast(Engine::UI::RectTransform* parent, Engine::Vector2 position);
// One thumbnail of a dialog's row, inactive under `parent`.
Remote::UploadedItem* ItemTemplate(Engine::Transform* parent);
Engine::UI::Button* RoundButton(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, float diameter, const std::string& icon,
                                Engine::Color surface);
Engine::UI::Button* PillButton(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size, const std::string& caption);
Engine::UI::Image* Backdrop(Engine::UI::RectTransform* root);
Engine::UI::RectTransform* Card(Engine::UI::RectTransform* root, Engine::Vector2 size, float y = 0.0f);
Engine::UI::CanvasGroup* Group(Engine::UI::RectTransform* rt, float alpha = 1.0f);
// The large picture of a community dialog, `size` square under the card's title: the image and
// the veil laid over it while it loads.
struct Picture {
    Engine::UI::RawImage* main = nullptr;
    Engine::UI::Image* overlay = nullptr;
};
Picture PictureFrame(Engine::UI::RectTransform* card, float size);
// A dialog's row of thumbnails that scrolls sideways, `width` wide at `y` below the card's top,
// its content named `contentName`, and the pull-to-refresh icon at its start, hidden.
struct Row {
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::CanvasGroup* refreshIcon = nullptr;
};
Row SidewaysRow(Engine::UI::RectTransform* card, float y, float width, const char* contentName);
// An icon that lets touches through, tinted `color`.
Engine::UI::Image* IconImage(Engine::UI::RectTransform* rt, const std::string& path,
                             Engine::Color color = Engine::Color::white());
}  // namespace CommunityParts

}  // namespace Tintora::Scenes
