#pragma once
// The menu's viewer of one community publication: the publication large with its counts, a
// like button, a colour button that opens the picture, and a row that starts with the
// publication it was opened for and goes on with other users' versions of the same picture.
// Pulling the row past its start and letting go fetches the versions anew.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Common {
class CommunityImageNotification;
}
namespace Tintora::Remote {
class CommunityImagesLoader;
class UploadedData;
class UploadedItem;
}  // namespace Tintora::Remote

namespace Tintora::Dialogs {

class CommunityDialog : public DialogManager {
    ENGINE_COMPONENT(CommunityDialog)
public:
    static constexpr float kDimmed = 0.35f;
    static constexpr const char* Place = "menu_popup";
    static constexpr const char* ProfilePlace = "my_publications";
    static constexpr size_t kItemsPerFrame = 12;
    // The child of a list item that marks it as the one shown large.
    static constexpr const char* SelectedMark = "Selected";

    Engine::Ref<Remote::UploadedItem> uploadedItemPref;
    Engine::Ref<Common::CommunityImageNotification> communityNotification;
    Engine::Ref<Engine::UI::RawImage> mainImage;
    Engine::Ref<Engine::UI::RectTransform> itemsParent;
    Engine::Ref<Engine::UI::Graphic> overlayImage;
    Engine::Ref<Engine::UI::Text> likesText;
    Engine::Ref<Engine::UI::Text> dislikesText;
    Engine::Ref<Engine::UI::ScrollRect> contentScroll;
    Engine::Ref<Engine::UI::Button> coloringButton;
    Engine::Ref<Engine::UI::Button> likeButton;
    // The like button's opacity.
    Engine::Ref<Engine::UI::CanvasGroup> likeButtonGroup;
    Engine::Ref<Engine::UI::CanvasGroup> refreshIcon;
    Engine::Ref<Engine::GameObject> adIcon;
    // The app object's loader when not set.
    Engine::Ref<Remote::CommunityImagesLoader> loader;

    std::shared_ptr<Engine::Texture2D> _mainTexture;
    Engine::Ref<Remote::UploadedItem> currentItem;
    Menu::ImageCellModel primaryItemModel;
    std::function<void()> _onColoringClick;
    float valueToRefreshCommunityItems = 0.0f;
    bool needRefreshCommunity = false;

    CommunityDialog() = default;

    void OpenDialog(const Menu::ImageCellModel& model, std::function<void()> onColoringButtonClick);
    void OpenDialogFromProfile(const std::string& url, int likes, int dislikes);
    void CloseDialog() override;
    void RateImage(bool isLike);
    void OnItemClick(Remote::UploadedItem* item);
    void OnColoringClick();
    void RefreshItems();
    void SetInteractableRateButtons(bool state);
    void OnRateError(const std::string& pictureId, const std::string& fileName, const std::string& errorMsg);
    void OnScrollValueChanged();

    // Makes every graphic of the closed dialog ready to draw at the present layout (meshes,
    // glyphs, textures on the GPU), so the frame that opens it only draws. Nothing while open.
    void WarmUp();
    int warmUps() const { return warmUps_; }
    // The item's mark of the one shown large; null when its template has none.
    static Engine::GameObject* SelectionMarkOf(const Remote::UploadedItem* item);
    // The list items in their order, the primary one first.
    std::vector<Remote::UploadedItem*> Items() const;
    // The versions request of the last opening or refresh has been answered.
    bool listAnswered() const { return listAnswered_; }
    bool openedFromProfile() const { return fromProfile_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open();
    void CreatePrimaryItem(const std::string& url, int likes, int dislikes);
    void UpdateMainImage();
    void UpdateRating();
    void UpdateRateButtons();
    void LoadCommunityImages();
    void CreateCommunityItems(Remote::UploadedData data);
    void CreatePendingItems();
    void MarkCurrentItem();
    void GoColoringCurrentItem();
    bool CurrentPictureInCatalogue() const;
    void RemoveItems();
    void SetLikeOpacity(float alpha);
    bool IsOwn(const Remote::UploadedItem* item) const;
    Remote::CommunityImagesLoader* Loader() const;

    int warmUps_ = 0;
    uint64_t generation_ = 0;  // bumped by every opening, refresh and close; older answers are stale
    uint64_t imageRequest_ = 0;
    bool listAnswered_ = false;
    bool fromProfile_ = false;
    // The large picture waits for the current item's thumbnail (its cache file was not there yet).
    bool mainFromItem_ = false;
    Engine::PerInstance<Engine::HttpHandle> mainRequest_;
    // Versions still to be placed in the row, from pendingAt_ on.
    std::vector<Remote::UploadedFile> pendingFiles_;
    size_t pendingAt_ = 0;
    int pendingFrame_ = -1;
};

}  // namespace Tintora::Dialogs
