/*
 * Binds a reusable gallery cell to a model: the overlay covers the preview, the marks are set, and
 * the end of the load fades the overlay out. A published gallery picture gets its like count in
 * two steps, first the number stored in Prefs, then the server's through ApplyServerLikes. A like
 * answer may come after the cell has moved on to another picture, so it is checked against a token
 * first. ReleasePreview lets go of the picture when the cell leaves view.
 */
#include "app/menu/CategoriesGrid/ViewsHolders/ImageCellVH.hpp"

#include "app/common/UiFades.hpp"
#include "app/core/GlobalEvents.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

namespace {

using Common::SetActive;

// Marks are switched on and off as whole objects, while Find is used here to look up a component,
// so the lookup goes through the transform and gives null when there is none.
Engine::GameObject* ObjectAt(const Engine::UI::ViewsHolder& vh, std::string_view path) {
    auto* t = vh.Find<Engine::Transform>(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void ImageCellVH::CollectViews() {
    previewImage = Find<RemoteImageBehaviour>("Mask/Preview");
    overlayImage = Find<Engine::UI::Graphic>("Mask/OverlayImage");
    button = Find<Engine::UI::Button>("Mask/Preview");
    adIcon = ObjectAt(*this, "AdIcon");
    newIcon = ObjectAt(*this, "NewIcon");
    yourArtIcon = ObjectAt(*this, "YourArtIcon");
    likes = ObjectAt(*this, "Likes");
    likesCountTMP = Find<Engine::UI::Text>("Likes/Count Text");
    published = ObjectAt(*this, "Published");
    newLikesPointer = ObjectAt(*this, "NewLikesPointer");
}

void ImageCellVH::UpdateView(const ImageCellModel& model) {
    if (Engine::UI::Graphic* overlay = overlayImage) {
        // A reused cell may still be fading its overlay for the last picture; that tween would
        // clear the white cover before the new preview is there.
        Engine::Tweens::Kill(overlay);
        overlay->SetColor(Engine::Color::white());
    }
    SetIcons(model);
    if (!previewImage) return;
    Engine::UI::Graphic* overlay = overlayImage;
    previewImage->Load(model, [overlay](bool fromCache, bool success) {
        (void)fromCache;
        // A failed load is logged but still goes on to the fade, so the cell does not stay
        // covered.
        if (!success) Engine::LogWarning("ImageCell downloading error");
        if (!overlay) return;
        Engine::Tweens::Kill(overlay);
        Engine::Tweens::ToAlpha(
            Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
            [overlay](Engine::Color v) { overlay->SetColor(v); }, 0.0f, kOverlayFade);
    });
}

void ImageCellVH::SetIcons(const ImageCellModel& model) {
    SetActive(adIcon, model.picType == Struct::ItemType::Ads && !model.isCommunity && !model.galleryPic);

    // Done ahead of the branch, so that a cell rebound to a picture without a like counter drops
    // the earlier answer too.
    likesRequest_.reset();
    if (model.galleryPic && MenuApp::IsPublished(model.categoryId, model.picName)) {
        const int stored = Engine::Prefs::GetInt(model.picName + "LikesCount", 0);
        SetActive(published, true);
        SetActive(likes, true);
        if (likesCountTMP) likesCountTMP->SetText(std::to_string(stored));
        if (Remote::CommunityImagesLoader* loader = MenuApp::CommunityLoader()) {
            // The char's value is unused. This holder has the one lasting strong pointer and the
            // callback a weak one, so rebinding or destroying the holder makes the token expire.
            likesRequest_ = std::make_shared<char>();
            std::weak_ptr<char> token = likesRequest_;
            Engine::Ref<Engine::UI::Text> text(likesCountTMP);
            Engine::Ref<Engine::GameObject> pointer(newLikesPointer);
            loader->DownloadSingleImage(
                Utils::Pathes::GetPictureId(model.categoryId, model.picName), Utils::GameSessionData::UserId(),
                [token, text, pointer, picName = model.picName](Remote::UploadedData data) {
                    if (token.expired() || data.files.empty()) return;
                    ApplyServerLikes(picName, data.files.front().GetLikes(), text.get(), pointer.get());
                });
        }
    } else {
        SetActive(published, false);
        SetActive(likes, false);
        SetActive(newLikesPointer, false);
    }

    SetActive(newIcon, !model.isUnlocked && model.isNew && !model.isCommunity);
    // A community picture counts as the user's own when its file is named after their id: for the
    // user "u7", a URL ending in "/u7.png" turns the icon on.
    SetActive(yourArtIcon, model.isCommunity && model.GetCommunityFileName(true) == Utils::GameSessionData::UserId());
}

std::set<std::string>& ImageCellVH::newLikesThisRun() {
    static std::set<std::string> names;
    return names;
}

void ImageCellVH::ApplyServerLikes(const std::string& picName, int serverLikes, Engine::UI::Text* countText,
                                   Engine::GameObject* pointer) {
    // An unknown count changes nothing: the stored number stays on show and the pointer keeps its
    // state.
    if (serverLikes == Remote::UploadedFile::UnknownLikes) return;
    if (countText) countText->SetText(std::to_string(serverLikes));
    const std::string key = picName + "LikesCount";
    // With 3 stored and 5 from the server, the pointer shows and 5 is stored; the next binding
    // compares 5 with 5 and relies on the set below. If the server says 2 while 3 is stored, the
    // cell shows 2 but the stored 3 stays, so a return to 3 is not news.
    if (serverLikes > Engine::Prefs::GetInt(key, 0)) {
        SetActive(pointer, true);
        GlobalEvents::OnNewLikesDetected.Raise();
        Engine::Prefs::SetInt(key, serverLikes);
        newLikesThisRun().insert(picName);
    } else {
        // The count is stored as soon as it is seen, so a cell bound again a moment later
        // would lose its pointer; it stays for the rest of the run.
        SetActive(pointer, newLikesThisRun().count(picName) > 0);
    }
}

void ImageCellVH::ShowNewLikes(bool state) {
    if (!newLikesPointer) return;
    SetActive(newLikesPointer, state);
    if (state) GlobalEvents::OnNewLikesDetected.Raise();
}

void ImageCellVH::ReleasePreview() {
    if (previewImage) previewImage->Release();
}

}  // namespace Tintora::Menu
