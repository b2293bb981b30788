#pragma once
// The finish screen's community view: the just-finished art large, other users' versions of
// the same picture in a horizontal list to look at and like, and publishing the art, which
// costs one of the publications the app grants ("PublishesCountKey").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/Routines.hpp"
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

namespace Tintora::Coloring {

class FreeModeEngine;

class FinishCommunityDialog : public Dialogs::DialogManager {
    ENGINE_COMPONENT(FinishCommunityDialog)
public:
    static constexpr int necessaryProgressToPublish = 50;
    static constexpr float kDimmed = 0.35f;
    static constexpr const char* Place = "finish_coloring";

    Engine::Ref<Engine::UI::RawImage> finishMainImage;
    Engine::Ref<Common::CommunityImageNotification> communityNotification;
    Engine::Ref<Remote::UploadedItem> uploadedItemPref;
    Engine::Ref<FreeModeEngine> freeModeCM;
    Engine::Ref<Engine::UI::RectTransform> itemsContainer;
    Engine::Ref<Engine::UI::RawImage> mainImage;
    Engine::Ref<Engine::UI::Graphic> overlayImage;
    Engine::Ref<Engine::UI::ScrollRect> contentScroll;
    Engine::Ref<Engine::GameObject> noPicturesIcon;
    Engine::Ref<Engine::UI::Text> noPicturesText1;
    Engine::Ref<Engine::UI::Text> noPicturesText2;
    Engine::Ref<Engine::UI::Text> likesText;
    Engine::Ref<Engine::UI::Text> publishButtonText;
    Engine::Ref<Engine::UI::Button> likeButton;
    Engine::Ref<Engine::UI::Button> publishButton;
    Engine::Ref<Engine::UI::Button> backToArtButton;
    // The like button's opacity.
    Engine::Ref<Engine::UI::CanvasGroup> likeButtonGroup;
    Engine::Ref<Engine::UI::CanvasGroup> refreshIcon;
    Engine::Ref<Engine::UI::Text> countPublicationsText;
    Engine::Ref<Engine::GameObject> countPublicationsGo;
    Engine::Ref<Dialogs::DialogManager> publicationsPopup;
    // The app object's loader when not set.
    Engine::Ref<Remote::CommunityImagesLoader> loader;
    // The free-mode progress when there is no colouring controller (a scene without one).
    std::function<int()> progressSource;

    std::shared_ptr<Engine::Texture2D> _texture;
    std::vector<Engine::Ref<Remote::UploadedItem>> items;
    Engine::Ref<Remote::UploadedItem> currentItem;
    Engine::Ref<Remote::UploadedItem> playerItem;
    float valueToRefreshCommunityItems = 0.0f;
    bool needRefreshCommunity = false;
    bool hasPlayerItemInItems = false;
    int progress = 0;

    FinishCommunityDialog() = default;

    void OpenDialog();
    void CloseDialog() override;
    void RefreshItems();
    void OnItemClick(Remote::UploadedItem* item);
    void BackToPlayerArt();
    void RateImage(bool isLike);
    void PublishImage();
    void OnRateError(const std::string& pictureId, const std::string& fileName, const std::string& errorMsg) {
        (void)pictureId, (void)fileName, (void)errorMsg;
    }
    void OnScrollValueChanged();

    // An upload of this dialog is on its way.
    bool isPublishing() const { return publishing_; }
    // The list request of the last opening has been answered.
    bool listAnswered() const { return listAnswered_; }
    // What the large picture shows now.
    const std::shared_ptr<Engine::Texture>& mainTexture() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitPlayerItem();
    void SetPlayerArtToMainImage();
    void UpdateViewButtons();
    void LoadCommunityImages();
    void CreateCommunityItemsFromData(Remote::UploadedData data);
    void UpdateRating();
    void InitPublishButtonText();
    void UpdateMainImage(bool hideMainImage);
    void LoadMainImage(const std::string& path);
    void OnPublishSuccess();
    void OnPublishFailed();
    void InsertPlayerItemToScroll();
    void RemoveItems();
    void WriteAllowance();
    void SetLikeOpacity(float alpha);
    void SetNoPictures(const std::string& term1, const std::string& term2);
    int CurrentProgress() const;
    Remote::CommunityImagesLoader* Loader() const;
    Engine::Routine PublishRoutine();

    uint64_t generation_ = 0;  // bumped by every opening and close; older answers are stale
    uint64_t imageRequest_ = 0;
    bool publishing_ = false;
    bool listAnswered_ = false;
    Engine::PerInstance<Engine::HttpHandle> mainRequest_;
    Engine::PerInstance<Engine::RoutineHandle> publishRoutine_;
    uint64_t publicationsSub_ = 0;
};

}  // namespace Tintora::Coloring
