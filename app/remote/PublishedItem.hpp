/*
 * Declares a cell that is driven by a single Init call and reports back through two callbacks, one
 * for clicks and one for loaded like counts. The cell owns its texture and its image request and
 * gives up both in OnDestroy.
 */
#pragma once
// A cell of the user's own publications: the image, always fetched from the server (and then
// cached), and the publication's like counts.
#include <functional>
#include <memory>
#include <string>

#include "app/core/PublishedImage.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RawImage.hpp"

namespace Tintora::Remote {

class PublishedItem : public Engine::Component {
    ENGINE_COMPONENT(PublishedItem)
public:
    using ItemAction = std::function<void(PublishedItem*)>;
    // Duration passed to the tween that fades the overlay out over a loaded image.
    static constexpr float kOverlayFade = 1.0f;

    Engine::Ref<Engine::UI::RawImage> image;
    Engine::Ref<Engine::UI::Graphic> overlayImage;
    Engine::Ref<Engine::GameObject> loadingCircle;
    Engine::Ref<Engine::GameObject> loadErrorIcon;
    Engine::Ref<Engine::UI::Button> button;
    // Taken from the PublishedImage given to Init and used for the likes request; GetPictureId()
    // derives its result from urlToFile instead.
    Engine::PerInstance<std::string> pictureId;
    Engine::PerInstance<std::string> urlToFile;
    // Both counts are 0 until an answer has been parsed, so 0 can also mean "not loaded yet";
    // onLikesLoaded tells the two apart.
    Engine::PerInstance<int> likes{0};
    Engine::PerInstance<int> dislikes{0};
    Engine::PerInstance<ItemAction> _onItemClick;

    PublishedItem() = default;

    void Init(const PublishedImage& imgData, ItemAction onItemClick);
    std::string GetPictureId() const;
    std::string GetFileName(bool removeExtension) const;
    void SetLoadErrorIcon();

    // Raised when the like counts have arrived.
    Engine::PerInstance<std::function<void()>> onLikesLoaded;
    // Null until the first image has loaded, and again after OnDestroy.
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPreviewClick();
    void DownloadImage();
    void DownloadLikesInfo();
    void OnLikesLoaded(const std::string& text);
    void OnLikesLoadError(const std::string& text);

    Engine::PerInstance<std::shared_ptr<Engine::Texture2D>> texture_;
    Engine::PerInstance<Engine::HttpHandle> request_;
};

}  // namespace Tintora::Remote
