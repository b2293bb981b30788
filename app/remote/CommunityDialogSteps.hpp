#pragma once
// The steps the menu's and the finish screen's community dialogs take alike: wiring their
// controls, the row's items, the counts, pull to refresh and the large picture.
#include <memory>
#include <string>

#include "app/remote/UploadedItem.hpp"
#include "engine/core/Object.hpp"
#include "engine/net/HttpResponse.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Tintora::Remote {

class CommunityDialogSteps {
public:
    static constexpr float kImageFade = 0.25f;

    // `step(*owner)` on each click while the owner lives; the subscription is the owner's, so
    // UnsubscribeOwner(owner) removes it.
    template <typename T, typename Step>
    static void OnClick(Engine::UI::Button* button, T* owner, Step step) {
        if (!button) return;
        button->onClick.Subscribe(
            [self = Engine::Ref<T>(owner), step] {
                if (self) step(*self);
            },
            owner);
    }
    template <typename T, typename Step>
    static void OnScroll(Engine::UI::ScrollRect* scroll, T* owner, Step step) {
        if (!scroll) return;
        scroll->onValueChanged.Subscribe(
            [self = Engine::Ref<T>(owner), step](Engine::Vector2) {
                if (self) step(*self);
            },
            owner);
    }

    // A row item made from `pref` under `parent` and shown: a community item with the given
    // address and counts, whose click runs `onClick`. Its other marks are the caller's.
    static UploadedItem* NewCommunityItem(const UploadedItem& pref, Engine::Transform* parent, const std::string& name,
                                          const std::string& url, int likes, int dislikes, const std::string& place,
                                          UploadedItem::ItemAction onClick);

    // A like or dislike count as shown: its number, or "–" while the server has not told it.
    static std::string CountText(int count);

    // How far the row is pulled past its start before letting go fetches it anew, in screen
    // pixels.
    static float RefreshThreshold();
    // The row's pull in screen pixels from its position in canvas units, rounded (halves to even).
    static float Pull(float canvasX);
    // One scroll change of pull to refresh. Short of the threshold the icon shows how far the
    // pull is; past it a refresh is armed; back at the start an armed refresh is due: true, and
    // disarmed.
    static bool PullToRefresh(float pull, float threshold, bool& armed, Engine::UI::CanvasGroup* refreshIcon);

    // The texture of a picture file read off the main thread; none (logged) when it did not decode.
    static std::shared_ptr<Engine::Texture2D> DecodedImage(const Engine::HttpResponse& r, const std::string& path);
    // Shows `texture` in `image`; the texture it replaces in `owned` is destroyed and `owned`
    // keeps the new one. The cover fades out.
    static void ShowImage(Engine::UI::RawImage* image, std::shared_ptr<Engine::Texture2D>& owned,
                          std::shared_ptr<Engine::Texture2D> texture, Engine::UI::Graphic* overlay);
    // Fades the cover of the large picture out, stopping a fade that runs on it.
    static void FadeOut(Engine::UI::Graphic* overlay);
};

}  // namespace Tintora::Remote
