#pragma once
// A gallery cell's preview: a community image from the on-device cache or the server, the
// user's own coloured preview from the data folder, or else the catalogue preview from the
// downloadable content. A cell owns at most one picture at a time and gives it back when it is
// bound to another picture or recycled: its own textures are destroyed, a texture the content
// service shares is only released.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"
#include "engine/content/ContentHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RawImage.hpp"

namespace Tintora::Menu {

class RemoteImageBehaviour : public Engine::Component {
    ENGINE_COMPONENT(RemoteImageBehaviour)
public:
    using LoadCompleteDelegate = std::function<void(bool fromCache, bool success)>;
    using Action = std::function<void()>;

    static constexpr float kOverlayFade = 0.5f;

    Engine::Ref<Engine::UI::RawImage> rawImage;
    Engine::Ref<Engine::GameObject> loadingCircle;
    std::shared_ptr<Engine::Texture2D> errorTexture;
    Engine::Ref<Engine::UI::Graphic> overlayImage;
    Engine::PerInstance<bool> destroyPending{false};
    Engine::PerInstance<std::string> currentLocalRequestedURL;

    RemoteImageBehaviour() = default;
    // A copy shares the error texture only; it loads its own pictures.

    void Load(const ImageCellModel& model, LoadCompleteDelegate onCompleted, Action onCanceled = {});
    // Gives the picture back and ignores whatever is still on its way.
    void Release();

    // What the cell shows now (tests): its own texture, a shared one, or the error texture.
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }
    bool holdsContent() const { return handle_.isValid(); }
    bool showsError() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnDestroy() override;

private:
    void LoadLocal(const std::string& path, uint64_t request, LoadCompleteDelegate onCompleted, Action onCanceled);
    void LoadContent(const std::string& key, uint64_t request, LoadCompleteDelegate onCompleted);
    // `retries`: how many more times an answer that does not decode is asked for.
    void LoadFromServer(const std::string& url, const std::string& cachePath, uint64_t request,
                        LoadCompleteDelegate onCompleted, int retries);
    void LoadFromCache(const std::string& cachePath, const std::string& url, uint64_t request,
                       LoadCompleteDelegate onCompleted);

    void ShowOwned(std::shared_ptr<Engine::Texture2D> texture);
    void ShowError();
    void ReleaseTexture();
    void CoverOverlay();
    void FadeOverlayOut();
    void SetLoadingCircle(bool active);

    Engine::PerInstance<std::shared_ptr<Engine::Texture2D>> texture_;
    Engine::PerInstance<bool> ownsTexture_{false};
    Engine::PerInstance<Engine::ContentHandle> handle_;
    Engine::PerInstance<uint64_t> request_{0};  // bumped by every load and release; older answers are stale
    Engine::PerInstance<uint64_t> localRequestId_{0};
    Engine::PerInstance<Engine::HttpHandle> http_;
};

}  // namespace Tintora::Menu
