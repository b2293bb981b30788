#pragma once
// The heart of the authoring scene: one picture with its numbers data, by-numbers model, number
// labels, overlay meshes, palette strip, camera, preview camera and surroundings. It writes the
// numbers file, the palette-info file and the preview image. Every edit of the palette-info file
// (a moved number, a dark flag) saves the labels first and then rebuilds everything from the two
// files, so labels the author moved survive.
#include <memory>
#include <string>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {
class VectorRenderer;
}

namespace Tintora::Coloring {
class ByNumbersFrontMeshesManager;
class ByNumbersUiManager;
class CustomTouchCamera;
class NumbersManager;
class SVGLayersColorsModifier;
}  // namespace Tintora::Coloring

namespace Tintora::Preprocessing {

class ChangePaletteColorManager;
class NumbersSwapManager;
class PreprocessingItemsData;
class PreprocessingPreviewManager;
class PreprocessingSurroundManager;

class PreprocessingManager : public Engine::Component {
    ENGINE_COMPONENT(PreprocessingManager)
public:
    static constexpr const char* PalettePositionKey = "CurrentPaletteSVPosition";
    static constexpr float CameraZ = -30.0f;

    std::string assetName;
    Engine::Ref<Coloring::ByNumbersUiManager> uiManager;
    Engine::Ref<Coloring::ByNumbersFrontMeshesManager> frontMeshesManager;
    Engine::Ref<Coloring::NumbersManager> numbersManager;
    Engine::Ref<PreprocessingSurroundManager> surroundManager;
    Engine::Ref<Coloring::CustomTouchCamera> touchCamera;
    Engine::Ref<PreprocessingPreviewManager> previewManager;
    Engine::Ref<NumbersSwapManager> swapManager;
    // The tool's catalogue; the scene's single one when not set.
    Engine::Ref<PreprocessingItemsData> itemsData;
    Engine::Ref<ChangePaletteColorManager> changeManager;
    bool showFront = true;
    bool randomizeHighlight = true;
    Coloring::ByNumbersPaletteColors info;
    Engine::Vector2 imageSize;
    Engine::Ref<Engine::VectorRenderer> SvgRenderer;
    std::string numbersText;
    std::string pathToAsset;
    std::string _pathToNumbers;
    std::string PathToInfo;
    std::string _collectionName;
    Coloring::NumbersData _numbersData;
    Engine::PerInstance<std::unique_ptr<Coloring::ByNumbersData>> Data;

    PreprocessingManager() = default;
    ~PreprocessingManager() override;

    void Init();
    void Refresh();
    // False when a file did not parse or could not be written; `lastError` says which.
    bool InitNumbersData();
    Coloring::ByNumbersPaletteColors InitColorsInfo();
    static int GetUniqueColorsCount(const std::vector<Engine::VectorLayer>& layers);
    float GetOffsetForCurrentImage() const;
    virtual void SetInitValues();
    virtual void OnPaletteButtonCLick(int id);
    bool SaveNumbersData(const std::string& path);
    bool SaveNumbers() { return SaveNumbersData(_pathToNumbers); }
    void PrepareForPreview();
    bool MakePreview();
    void MakePreviewCo();
    void ToggleRandomize();
    void ToggleFront();
    const Engine::VectorAsset* SvgAsset() const;
    std::string GetPathToPreview() const;
    // The collection id: the first word of the collection name; 0 when it is not a number.
    int CollectionId() const;
    void GetAssetPath() {}
    void LoadPicture() {}

    bool labelsBuilt() const { return _labelsBuilt; }
    const std::string& lastError() const { return _lastError; }
    int refreshCount() const { return _refreshCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Clear();
    const PreprocessingItemsData* Items() const;

    Engine::Ref<Coloring::SVGLayersColorsModifier> _colorsModifier;
    bool _labelsBuilt = false;
    bool _started = false;
    std::string _lastError;
    int _refreshCount = 0;
    // Frames until the strip goes back to where it was before a refresh; -1: nothing pending.
    int _restoreStripFrames = -1;
    float _restoreStripX = 0.0f;
    int _previewFrames = -1;
};

}  // namespace Tintora::Preprocessing
