/*
 * Declares a tile that FinishScreenManager clones from a template and fills through SetItem. The
 * Ref fields are the tile's widgets and are passed on by VisitReferences; the PerInstance fields
 * hold the picture, the callback and the resources of one tile.
 */
#pragma once
// One suggested picture on the finish screen: its preview, its progress and an ad badge when a
// rewarded ad unlocks it. A click opens the picture, through the ad when it is still locked.
#include <functional>
#include <memory>
#include <string>

#include "engine/content/ContentHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Struct {
// A forward declaration is enough for the shared_ptr below; the .cpp includes the full type, which
// it needs to create an item.
class Item;
}

namespace Tintora::Coloring {

class FinishScreenItemManager : public Engine::Component {
    ENGINE_COMPONENT(FinishScreenItemManager)
public:
    Engine::Ref<Engine::UI::Button> itemButton;
    Engine::Ref<Engine::UI::RawImage> preview;
    Engine::Ref<Engine::GameObject> progressBar;
    Engine::Ref<Engine::UI::Image> progressFront;
    Engine::Ref<Engine::UI::Text> progressBackText;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::GameObject> adIcon;
    Engine::PerInstance<std::shared_ptr<Struct::Item>> Item;
    Engine::PerInstance<int> CollectionId{0};
    // False while the ad badge is shown. SetItem updates it only when adIcon is set, and the click
    // does not read it.
    Engine::PerInstance<bool> isFree{true};

    FinishScreenItemManager() = default;

    const std::function<void()>& onStartNewPic() const { return _onStartNewPic; }
    void SetItem(int collectionId, const std::string& itemName, std::function<void()> startNewPic);
    void OnItemClick();

    // "{0} %" with the progress.
    static std::string ProgressText(int progress);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadPreview();
    // A null texture is ignored, so the preview already shown stays.
    void ShowPreview(std::shared_ptr<Engine::Texture2D> texture);
    bool IsUnlockedOrColored() const;
    void OpenFree(const std::string& key);
    void OpenWithRewarded(const std::string& key);
    void Start(bool unlock);

    // Run at the end of Start, once the picture has been recorded as unlocked.
    Engine::PerInstance<std::function<void()>> _onStartNewPic;
    Engine::PerInstance<std::shared_ptr<Engine::Texture2D>> _texture;
    // Set only when the preview came from the content service; released when replaced and in
    // OnDestroy.
    Engine::PerInstance<Engine::ContentHandle> _previewHandle;
    // Subscription id for the click, 0 while the tile is disabled.
    Engine::PerInstance<uint64_t> clickSub_{0};
};

}  // namespace Tintora::Coloring
