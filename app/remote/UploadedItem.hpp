#pragma once
// A thumbnail of the community dialogs' image lists: a server publication, shown from the
// on-device cache when it is there and fetched (and cached) otherwise, or the user's own art
// from a local file.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RawImage.hpp"

namespace Tintora::Remote {

class UploadedItem : public Engine::Component {
    ENGINE_COMPONENT(UploadedItem)
public:
    using ItemAction = std::function<void(UploadedItem*)>;
    static constexpr float kOverlayFade = 1.5f;

    Engine::Ref<Engine::UI::RawImage> image;
    Engine::Ref<Engine::UI::Graphic> overlayImage;
    Engine::Ref<Engine::GameObject> loadingCircle;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> yourArtBadge;
    // Shown when the picture could not be had at all.
    Engine::Ref<Engine::GameObject> loadErrorIcon;
    std::string place;
    Engine::PerInstance<std::string> url;
    Engine::PerInstance<int> likes{0};
    Engine::PerInstance<int> dislikes{0};
    bool isCommunityItem = false;
    Engine::PerInstance<bool> isPlayerItem{false};
    Engine::PerInstance<bool> isPrimaryItem{false};
    Engine::PerInstance<ItemAction> _onItemClick;

    UploadedItem() = default;

    void Init(const std::string& url, int likes, int dislikes, const std::string& place, ItemAction onItemClick = {});
    void SetYourArtBadge(bool state);
    std::string GetPictureId() const;
    std::string GetFileName(bool removeExtension) const;
    int GetCategoryId() const;
    std::string GetPictureName() const;
    // The cache file of this publication; empty when its address gives no safe names.
    std::string CachePath() const;

    // What the item shows now; true once a picture is in and while nothing is on its way.
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }
    bool isLoading() const { return static_cast<bool>(request_) && !request_.isDone(); }
    bool showsError() const { return error_; }
    int serverFetches() const { return serverFetches_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPreviewClick();
    void DownloadImage();
    void LoadFromFile(const std::string& path, bool cacheFile);
    void FetchFromServer(int retries);
    void Show(std::shared_ptr<Engine::Texture2D> texture);
    void ShowError();
    void ReleaseTexture();
    void StopRequest();

    Engine::PerInstance<std::shared_ptr<Engine::Texture2D>> texture_;
    Engine::PerInstance<Engine::HttpHandle> request_;
    Engine::PerInstance<uint64_t> generation_{0};
    Engine::PerInstance<bool> pendingLoad_{false};
    Engine::PerInstance<bool> error_{false};
    Engine::PerInstance<int> serverFetches_{0};
};

}  // namespace Tintora::Remote
