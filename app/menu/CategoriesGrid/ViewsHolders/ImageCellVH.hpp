#pragma once
// The views of one gallery cell: the preview with its loading overlay, and the marks (ad,
// new, published with its like counter and new-likes pointer, your art).
#include <memory>
#include <set>
#include <string>

#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/ViewsHolder.hpp"

namespace Tintora::Menu {

class RemoteImageBehaviour;

class ImageCellVH : public Engine::UI::ViewsHolder {
public:
    static constexpr float kOverlayFade = 1.5f;

    RemoteImageBehaviour* previewImage = nullptr;
    Engine::UI::Graphic* overlayImage = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* newIcon = nullptr;
    Engine::GameObject* yourArtIcon = nullptr;
    Engine::GameObject* likes = nullptr;
    Engine::UI::Text* likesCountTMP = nullptr;
    Engine::GameObject* published = nullptr;
    Engine::GameObject* newLikesPointer = nullptr;

    void CollectViews() override;

    void UpdateView(const ImageCellModel& model);
    void SetIcons(const ImageCellModel& model);
    void ShowNewLikes(bool state);
    // The cell leaves the picture it showed.
    void ReleasePreview();

    // The like count the server gave for a published picture: shown, and the new-likes pointer
    // when it grew past the stored count, which it then replaces.
    static void ApplyServerLikes(const std::string& picName, int serverLikes, Engine::UI::Text* countText,
                                 Engine::GameObject* pointer);

    // Pictures whose likes grew during this run.
    static std::set<std::string>& newLikesThisRun();

private:
    // Replaced by every binding, so that an answer for an earlier picture of a reused cell is dropped.
    std::shared_ptr<char> likesRequest_;
};

}  // namespace Tintora::Menu
