#pragma once
// The root of the colouring scene: loads the current picture's vector asset through the content
// service, starts the surroundings, camera and preview camera, hands the picture to the
// colouring-mode controller, routes taps to it, and writes the picture's state at three moments
// only: the app pausing, going back, and Done.
#include <functional>
#include <memory>
#include <string>

#include "app/coloring/Contracts/ColoringScene.hpp"
#include "engine/content/ContentHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/Task.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Engine {
class ContentService;
}
namespace Tintora::Struct {
class Item;
class Items;
}  // namespace Tintora::Struct

namespace Tintora::Coloring {

class ColoringFreeModeManager;
class ColoringManager;
class ColoringSurroundManager;
class FinishScreenManager;
class CustomTouchCamera;
class GeneralUiManager;
class PreviewManager;
class SplashesPool;
class SVGLayersColorsModifier;

class GeneralColoringManager : public ColoringScene {
    ENGINE_COMPONENT(GeneralColoringManager)
public:
    int testCollectionId = 1;
    std::string testAssetName = "1_color";
    Engine::Ref<ColoringFreeModeManager> coloringFreeMode;
    Engine::Ref<CustomTouchCamera> touchCamera;
    Engine::Ref<PreviewManager> previewManager;
    Engine::Ref<ColoringSurroundManager> surroundManager;
    Engine::Ref<SplashesPool> splashes;
    Engine::Ref<GeneralUiManager> uiManager;
    Engine::Ref<FinishScreenManager> finishScreenManager;
    // Where pictures come from and where their progress goes; set by the scene.
    Engine::ContentService* content = nullptr;
    std::shared_ptr<Struct::Items> items;
    // Told why a picture could not be opened (after it was logged).
    std::function<void(const std::string&)> onLoadFailed;
    Engine::PerInstance<bool> isReproduceColoring{false};

    GeneralColoringManager() = default;

    const std::string& TestAssetName() const { return testAssetName; }
    CustomTouchCamera* GetTouchCamera() const override { return touchCamera.get(); }
    PreviewManager* GetPreviewManager() const override { return previewManager.get(); }
    ColoringSurroundManager* GetSurroundManager() const override { return surroundManager.get(); }
    SplashesPool* GetSplashesPool() const override { return splashes.get(); }
    Engine::VectorRenderer* GetSvgRenderer() const override { return _svgRenderer.get(); }
    SVGLayersColorsModifier* GetColorsModifier() const override { return _colorsModifier.get(); }
    FreeModeEngine* FreeMode() const override;
    bool IsReproduceColoring() const override { return isReproduceColoring; }
    ColoringManager* CurrentManager() const { return _currentManager.get(); }

    void OnTap(Engine::Vector2 worldPos, float offset);
    void SaveCurrentData() override;
    void SetCurrentManager(ColoringManager* manager) override;
    void StartNewPicture() override;
    void ClearPrevData() override;
    void ClearPreviousColoring();
    void ReproduceColoring();
    void StopReproduceColoring() override;
    void FinishLevel() override;
    // The colouring clips (false) or the menu clip (true), through the app object's music manager.
    void PlayMusic(bool menu);

    // The content key of the current picture: collection id, "/", name, ".asset".
    static std::string PictureKey();
    // Done once the picture is on screen, or it failed to load.
    Engine::Task<void> StartColoring();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Task<bool> LoadPicture();
    void Init();
    void SubscribeColoringButtons();
    void ShowLoadError(const std::string& error);
    std::shared_ptr<Struct::Item> TestItem() const;
    Engine::Routine RestartRoutine();
    Engine::Routine ReplayThenAct(std::function<void()> action);

    Engine::PerInstance<Engine::Ref<Engine::VectorRenderer>> _svgRenderer;
    Engine::PerInstance<Engine::Ref<SVGLayersColorsModifier>> _colorsModifier;
    Engine::PerInstance<Engine::Ref<ColoringManager>> _currentManager;
    Engine::PerInstance<Engine::ContentHandle> _svgAssetHandle;
    Engine::PerInstance<uint64_t> tapSub_{0};
};

}  // namespace Tintora::Coloring
