/*
 * Static helpers without state of their own: the dialog keeps the armed flag and the owned texture
 * and passes both in by reference. For pull to refresh, Pull turns the row's position into screen
 * pixels, RefreshThreshold gives the limit in the same unit, and PullToRefresh weighs one against
 * the other. For the large picture, DecodedImage makes the texture, and ShowImage swaps it in and
 * starts the fade of the cover.
 */
#include "app/remote/CommunityDialogSteps.hpp"

#include <algorithm>
#include <cmath>

#include "app/remote/UploadedFile.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Remote {

namespace {

void FadeGroupNow(Engine::UI::CanvasGroup* group, float alpha) {
    if (!group) return;
    // A tween still running on the group would overwrite the alpha set below.
    Engine::Tweens::Kill(group);
    group->alpha = alpha;
}

}  // namespace

UploadedItem* CommunityDialogSteps::NewCommunityItem(const UploadedItem& pref, Engine::Transform* parent,
                                                     const std::string& name, const std::string& url, int likes,
                                                     int dislikes, const std::string& place,
                                                     UploadedItem::ItemAction onClick) {
    Engine::GameObject* go = Engine::Instantiate(pref.gameObject(), parent);
    go->SetName(name);
    UploadedItem* item = go->GetComponent<UploadedItem>();
    // Marked before the object is activated and Init runs, so both find the flag set.
    item->isCommunityItem = true;
    go->SetActive(true);
    item->Init(url, likes, dislikes, place, std::move(onClick));
    return item;
}

std::string CommunityDialogSteps::CountText(int count) {
    return count == UploadedFile::UnknownLikes ? std::string("\u2013") : std::to_string(count);
}

// 300 pixels on a screen 1440 wide and in proportion on others: a width of 720 gives 150.
float CommunityDialogSteps::RefreshThreshold() { return static_cast<float>(Engine::Screen::width() * 300) / 1440.0f; }

float CommunityDialogSteps::Pull(float canvasX) {
    // The threshold is in screen pixels; the row moves in canvas units.
    const float scale = static_cast<float>(Engine::Screen::width()) / 1440.0f;
    return std::nearbyint(canvasX * scale);
}

bool CommunityDialogSteps::PullToRefresh(float pull, float threshold, bool& armed,
                                         Engine::UI::CanvasGroup* refreshIcon) {
    // With a threshold of 300, a pull of 150 sets the icon's alpha to 0.5, 320 arms, and the
    // return to 0 yields true once. While armed, a pull between 0 and the threshold changes
    // nothing, so the icon keeps its last alpha.
    if (threshold > pull && !armed) {
        FadeGroupNow(refreshIcon, std::clamp(threshold > 0.0f ? pull / threshold : 0.0f, 0.0f, 1.0f));
    } else if (threshold < pull) {
        armed = true;
    } else if (pull <= 0.0f && armed) {
        armed = false;
        return true;
    }
    return false;
}

std::shared_ptr<Engine::Texture2D> CommunityDialogSteps::DecodedImage(const Engine::HttpResponse& r,
                                                                      const std::string& path) {
    std::shared_ptr<Engine::Texture2D> tex;
    // A failed response and an undecodable picture both leave the pointer null and share one log
    // line.
    if (r.ok()) tex = Engine::Texture2D::FromImage(r.image);
    if (!tex) Engine::LogError("Main image file could not be read - " + path);
    return tex;
}

void CommunityDialogSteps::ShowImage(Engine::UI::RawImage* image, std::shared_ptr<Engine::Texture2D>& owned,
                                     std::shared_ptr<Engine::Texture2D> texture, Engine::UI::Graphic* overlay) {
    // The image takes the new texture before the old one is destroyed, so it is not left showing a
    // destroyed one. The texture passed in must differ from the one in owned.
    if (image) image->SetTexture(texture);
    if (owned) owned->Destroy();
    owned = std::move(texture);
    FadeOut(overlay);
}

void CommunityDialogSteps::FadeOut(Engine::UI::Graphic* overlay) {
    if (!overlay) return;
    Engine::Tweens::Kill(overlay);
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
        [overlay](Engine::Color v) { overlay->SetColor(v); }, 0.0f, kImageFade);
}

}  // namespace Tintora::Remote
