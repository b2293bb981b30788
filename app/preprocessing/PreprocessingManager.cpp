/*
 * Runs the authoring scene for one picture: it loads or computes the label data and palette,
 * builds the views from them, and saves labels and previews. InitNumbersData fills _numbersData
 * from disk, and Init then hands that data to the meshes, labels, palette strip, cameras and
 * panels. Refresh repeats both steps after clearing the old views, so an edit made in a file takes
 * effect that way. _labelsBuilt guards saving, and two frame counters delay the preview and the
 * restoring of the strip's position. Linked components are optional and are checked before use.
 */
#include "app/preprocessing/PreprocessingManager.hpp"

#include <filesystem>

#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/ByNumbersFrontMeshesManager.hpp"
#include "app/coloring/ColoringByNumbers/ByNumbersUiManager.hpp"
#include "app/coloring/View/NumbersManager.hpp"
#include "app/coloring/ColoringByNumbers/NumbersScroll.hpp"
#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/preprocessing/ChangePaletteColorManager.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "app/preprocessing/NumbersSwapManager.hpp"
#include "app/preprocessing/PictureNumbers.hpp"
#include "app/preprocessing/PreprocessingItemsData.hpp"
#include "app/preprocessing/PreprocessingPreviewManager.hpp"
#include "app/preprocessing/PreprocessingSurroundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace fs = std::filesystem;
using namespace Engine;
using namespace Tintora::Coloring;

namespace Tintora::Preprocessing {

// Defined here, where the type that Data points to is complete, as deleting through a unique_ptr
// requires.
PreprocessingManager::~PreprocessingManager() = default;

// The reference set on this component wins over the shared instance; the result is null when
// neither exists, so callers must check it.
const PreprocessingItemsData* PreprocessingManager::Items() const {
    return itemsData ? itemsData.get() : PreprocessingItemsData::Instance.get();
}

void PreprocessingManager::Awake() {
    if (!SvgRenderer) SvgRenderer = GetComponent<VectorRenderer>();
    _colorsModifier = GetComponent<SVGLayersColorsModifier>();
}

const VectorAsset* PreprocessingManager::SvgAsset() const {
    const VectorRenderer* r = SvgRenderer.get();
    return r && r->asset() ? r->asset().get() : nullptr;
}

// The id starts at 0, which is what comes back if the split does not set it.
int PreprocessingManager::CollectionId() const {
    int id = 0;
    std::string name;
    PreprocessingSurroundManager::SplitCollectionName(_collectionName, id, name);
    return id;
}

void PreprocessingManager::Start() {
    _started = true;
    // A name set beforehand is kept; otherwise it comes from the file name in pathToAsset. It is
    // settled before Init, which uses it for the offset lookup and hands it to the panels.
    if (assetName.empty()) assetName = Utils::Pathes::GetPictureNameOfFile(fs::path(pathToAsset).filename().string());
    if (!InitNumbersData()) {
        LogError("[Preprocessing] " + _lastError);
        // Without Init no labels are built, so the save in OnDisable is skipped as well.
        return;
    }
    Init();
}

int PreprocessingManager::GetUniqueColorsCount(const std::vector<VectorLayer>& layers) {
    return PictureNumbers::GetUniqueColorsCount(layers);
}

// Works on a local NumbersData and moves it into _numbersData only when both numbers and palette
// have succeeded, so a failure leaves the previous data untouched. The reason is left in
// _lastError for the caller to log.
bool PreprocessingManager::InitNumbersData() {
    _lastError.clear();
    const VectorAsset* asset = SvgAsset();
    if (!asset) {
        _lastError = "no picture to prepare";
        return false;
    }
    NumbersData numbers;
    FileData text = ReadFile(_pathToNumbers);
    if (text) {
        numbersText = *text.bytes;
        ParseResult parsed = numbers.FromJsonText(numbersText);
        if (parsed.status == ParseStatus::ParseError) {
            // The author's file is left as it is; nothing is built over it.
            _lastError = _pathToNumbers + ": " + parsed.error;
            return false;
        }
        // The file's entries may follow another layer order, so they are matched to the current
        // layers before anything uses them by index.
        Utils::SvgUtils::SortNumbers(*asset, numbers);
    } else if (!text.notFound) {
        // A file that exists but cannot be read is an error, not a reason to compute new labels:
        // those would later be saved over it.
        _lastError = _pathToNumbers + ": " + text.error;
        return false;
    } else {
        numbers = NumbersData(static_cast<int>(asset->layers.size()));
        for (size_t i = 0; i < asset->layers.size(); ++i)
            numbers.data[i] = NewPositionsFinder::FindLayerCenterStraight(asset->layers[i], static_cast<int>(i));
    }
    ByNumbersPaletteColors colors = InitColorsInfo();
    // InitColorsInfo returns a palette even when it fails, so _lastError, cleared at the top, is
    // the only sign of failure.
    if (!_lastError.empty()) return false;
    numbers.info = colors;
    _numbersData = std::move(numbers);
    return true;
}

ByNumbersPaletteColors PreprocessingManager::InitColorsInfo() {
    ByNumbersPaletteColors colors;
    ParseResult read = NumbersFiles::LoadPaletteInfo(PathToInfo, colors);
    if (read.status == ParseStatus::ParseError) {
        _lastError = read.error;
        return colors;
    }
    // An existing record is used as it stands, which keeps an author's order of colours; a new one
    // is made and saved only when there is nothing to read.
    if (read.ok()) return colors;
    const VectorAsset* asset = SvgAsset();
    colors = ByNumbersPaletteColors(asset ? GetUniqueColorsCount(asset->layers) : 0);
    std::error_code ec;
    if (const fs::path parent = fs::path(PathToInfo).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    if (FileResult written = NumbersFiles::SavePaletteInfo(PathToInfo, colors); !written) _lastError = written.error;
    return colors;
}

float PreprocessingManager::GetOffsetForCurrentImage() const {
    // The collection name must begin with a number: "12 Animals" gives "12" and goes on to the
    // lookup, while "Animals" gives no offset. Without a space the whole name is tested, because
    // substr accepts the npos length.
    std::string first = _collectionName.substr(0, _collectionName.find(' '));
    if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return 0.0f;
    const PreprocessingItemsData* items = Items();
    if (!items || !items->itemsData) return 0.0f;
    std::shared_ptr<Struct::Item> item = items->itemsData->FindItem(CollectionId(), assetName);
    return item ? item->offset : 0.0f;
}

// The order matters: Data must exist before the labels, palette strip and initial selection use
// it, and the small labels are corrected only after the first labels are built. It runs again on
// each successful Refresh, so state that must survive, such as showFront, is applied anew here.
void PreprocessingManager::Init() {
    const VectorAsset* asset = SvgAsset();
    if (!asset) return;
    Data = std::make_unique<ByNumbersData>(asset->layers, _numbersData.info, -1, nullptr);
    if (SVGLayersColorsModifier* m = _colorsModifier.get()) {
        m->InitColors(asset->layers);
        m->SetEnabled(true);
    }
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->Init(*asset, nullptr);
    if (NumbersManager* labels = numbersManager.get()) {
        // The labels receive the address of _numbersData, a member, so the pointer stays valid
        // when its contents are replaced on a refresh.
        labels->Init(&_numbersData, *Data);
        _labelsBuilt = true;
    }
    // The callback may be called after this component is gone; it therefore holds a Ref and checks
    // it on each click instead of capturing a raw this.
    Ref<PreprocessingManager> self(this);
    if (ByNumbersUiManager* ui = uiManager.get())
        ui->Init(*Data, _numbersData.info, [self](int id) {
            if (PreprocessingManager* m = self.get()) m->OnPaletteButtonCLick(id);
        });
    imageSize = {asset->canvas.width, asset->canvas.height};
    if (CustomTouchCamera* cam = touchCamera.get()) cam->Init(imageSize);
    if (PreprocessingPreviewManager* preview = previewManager.get()) {
        preview->InitCamera(imageSize.x, imageSize.y, GetOffsetForCurrentImage());
        preview->SetManager(this);
    }
    if (PreprocessingSurroundManager* surround = surroundManager.get()) surround->SetSize(imageSize.x, imageSize.y);
    SetInitValues();
    if (NumbersSwapManager* swap = swapManager.get()) swap->Init(this, _collectionName, assetName);
    if (ChangePaletteColorManager* change = changeManager.get()) change->Init(this, _collectionName, assetName);
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->gameObject()->SetActive(showFront);
    // A true result means label data changed after the views were built, so the labels are
    // rebuilt. The highlight is then applied again, since the one from SetInitValues went with the
    // removed labels.
    if (Utils::SvgUtils::FindSmallAreas(*asset, _numbersData, *Data, NewPositionsFinder::FindLayerCenterStraight)) {
        if (NumbersManager* labels = numbersManager.get()) {
            labels->RemoveAllNumbers();
            labels->Init(&_numbersData, *Data);
            labels->HighlightNumbers(&Data->GetCurrentLayersById(Data->currentColorId));
        }
    }
    // Done last, because the camera's own Init ran earlier and the position set here has to be the
    // final one.
    if (CustomTouchCamera* cam = touchCamera.get()) {
        cam->SetEnabled(false);
        cam->transform()->SetPosition({0, 0, CameraZ});
    }
}

void PreprocessingManager::SetInitValues() {
    if (!Data) return;
    // The current colour is set first, since GetCurrentLayers answers for whichever colour is
    // selected.
    Data->SetColorById(0);
    const std::vector<int>& layers = Data->GetCurrentLayers();
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->HighlightLayers(&layers);
    if (NumbersManager* labels = numbersManager.get()) labels->HighlightNumbers(&Data->GetCurrentLayersById(0));
    if (ByNumbersUiManager* ui = uiManager.get()) {
        if (NumbersScroll* scroll = ui->numbersScroll.get()) scroll->SelectPaletteButton(0);
        ui->SetProgress(*Data);
    }
}

// Also serves to restore the normal view: MakePreview calls it with the current colour id after
// removing the highlight.
void PreprocessingManager::OnPaletteButtonCLick(int id) {
    if (!Data) return;
    Data->SetColorById(id);
    const std::vector<int>& layers = Data->GetCurrentLayers();
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->HighlightLayers(&layers);
    if (NumbersManager* labels = numbersManager.get()) labels->HighlightNumbers(&Data->GetCurrentLayersById(id));
    if (ByNumbersUiManager* ui = uiManager.get()) ui->SetProgress(*Data);
    // Comes after the plain highlight so that the random one is what remains visible.
    if (randomizeHighlight)
        if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->HighlightLayersRandom(&layers);
}

void PreprocessingManager::Clear() {
    if (ByNumbersUiManager* ui = uiManager.get())
        if (NumbersScroll* scroll = ui->numbersScroll.get()) {
            scroll->RemoveAllButtons();
            scroll->RemoveAllProgresses();
        }
    if (CustomTouchCamera* cam = touchCamera.get()) cam->RemoveAllListeners();
    if (NumbersManager* labels = numbersManager.get()) labels->RemoveAllNumbers();
    // From here until Init has rebuilt the labels, nothing can be saved; otherwise an emptied
    // label set could replace the numbers file.
    _labelsBuilt = false;
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->RemoveAllMeshes();
}

// Rebuilds from the files, not from memory, so label edits must be saved before the call, as the
// number move panel does. If loading fails, the views stay cleared and saving stays off.
void PreprocessingManager::Refresh() {
    NumbersScroll* scroll = uiManager ? uiManager->numbersScroll.get() : nullptr;
    // Read before Clear, which removes the strip's buttons and with them the position worth
    // keeping.
    const float x = scroll ? scroll->ContentPosition().x : 0.0f;
    if (scroll) Prefs::SetFloat(PalettePositionKey, x);
    Clear();
    ++_refreshCount;
    if (!InitNumbersData()) {
        LogError("[Preprocessing] " + _lastError);
        return;
    }
    Init();
    _restoreStripX = x;
    // After the strip's own placing of its rebuilt buttons, which waits a frame more.
    _restoreStripFrames = 2;
}

void PreprocessingManager::Update() {
    // A negative counter means idle. The step to -1 triggers the preview once, and the first test
    // then stops further counting.
    if (_previewFrames >= 0 && --_previewFrames < 0) MakePreview();
}

void PreprocessingManager::LateUpdate() {
    if (_restoreStripFrames >= 0 && --_restoreStripFrames < 0) {
        NumbersScroll* scroll = uiManager ? uiManager->numbersScroll.get() : nullptr;
        if (scroll) scroll->SetContentPosition({Prefs::GetFloat(PalettePositionKey, _restoreStripX), 0});
    }
}

void PreprocessingManager::OnDisable() {
    // Only labels that were built are written: a picture that failed to load must not leave an
    // empty numbers file over the author's good one.
    if (_labelsBuilt) SaveNumbers();
}

// Returns false without logging when there is nothing to save: no label manager, no built labels
// or an empty path. The labels come from the NumbersManager, while the palette record written
// beside them is the one in _numbersData.
bool PreprocessingManager::SaveNumbersData(const std::string& path) {
    NumbersManager* labels = numbersManager.get();
    if (!labels || !_labelsBuilt || path.empty()) return false;
    FileResult r = labels->SaveNumbersData(path, _numbersData.info);
    if (!r) {
        LogError("[Preprocessing] the numbers file was not written: " + r.error);
        return false;
    }
    return true;
}

// Paints the layers white and drops the highlight, so a preview rendered next does not show the
// selection. The white is not undone here.
void PreprocessingManager::PrepareForPreview() {
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->RemoveCurrentHighlight();
    const VectorAsset* asset = SvgAsset();
    if (SVGLayersColorsModifier* m = _colorsModifier.get(); m && asset)
        for (size_t i = 0; i < asset->layers.size(); ++i)
            m->SetColor32AndUpdate(static_cast<int>(i), ColoringConsts::WhiteColor32);
}

std::string PreprocessingManager::GetPathToPreview() const {
    const PreprocessingItemsData* items = Items();
    return items ? items->GetPathToPreview(assetName, CollectionId()) : std::string();
}

bool PreprocessingManager::MakePreview() {
    Log("Making preview");
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->RemoveCurrentHighlight();
    PreprocessingPreviewManager* preview = previewManager.get();
    Camera* camera = preview ? preview->previewCamera.get() : nullptr;
    bool ok = false;
    const std::string path = GetPathToPreview();
    if (camera && preview->previewRT && !path.empty()) {
        camera->targetTexture = preview->previewRT;
        camera->Render();
        // 24-bit RGB, as the gallery reads it.
        const int w = preview->previewRT->width(), h = preview->previewRT->height();
        // Four bytes per pixel: 256 by 256 needs 262144. The factors are widened before
        // multiplying, so a large texture does not overflow int.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        Image image;
        if (preview->previewRT->ReadRgba(0, h, rgba.data())) image = RenderTexture::RgbFromGl(rgba.data(), w, h);
        preview->PreviewTexture = image;
        const std::string png = Png::Encode(image);
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        // An empty encoding, as when the pixels could not be read, becomes a failed result here,
        // so nothing is written over an earlier preview.
        FileResult written = png.empty() ? FileResult{false, "image not encoded"} : AtomicWrite(path, png);
        ok = written.ok;
        if (!ok) LogError("[Preprocessing] the preview was not written to " + path + ": " + written.error);
    } else {
        LogError("[Preprocessing] no preview camera or path for the preview");
    }
    // Runs after failure too, because the highlight was removed at the start in either case.
    if (Data) OnPaletteButtonCLick(Data->currentColorId);
    return ok;
}

// With a count of 1 the preview is made on the second Update that follows, not inside this call.
void PreprocessingManager::MakePreviewCo() { _previewFrames = 1; }

void PreprocessingManager::ToggleRandomize() {
    // The flag changes even when there is nothing to redraw, and the next palette click follows
    // it.
    randomizeHighlight = !randomizeHighlight;
    ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get();
    if (!meshes || !Data) return;
    const std::vector<int>& layers = Data->GetCurrentLayers();
    if (!randomizeHighlight)
        meshes->HighlightLayersAsGray(&layers);
    else
        meshes->HighlightLayersRandom(&layers);
}

void PreprocessingManager::ToggleFront() {
    // The flag is kept apart from the object's active state, so Init can apply the choice again
    // after a refresh.
    showFront = !showFront;
    if (ByNumbersFrontMeshesManager* meshes = frontMeshesManager.get()) meshes->gameObject()->SetActive(showFront);
}

}  // namespace Tintora::Preprocessing
