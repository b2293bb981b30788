/*
 * Runs the colouring scene: it loads the picture named by GameSessionData, sizes the views to its
 * canvas, and passes taps, saves and the replay to the current mode manager. Awake chooses that
 * manager, Start begins the load, and StartColoring sets up the scene and then free mode once the
 * asset is on the renderer. The load and the replay outlast the calls that start them, so their
 * continuations look this object up again before using it. The isReproduceColoring flag links the
 * replay, the finish screen and pausing: while it is set, the meshes may show an earlier state of
 * the picture.
 */
#include "app/coloring/Controllers/GeneralColoringManager.hpp"

#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Contracts/ColoringManager.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "app/coloring/View/SplashesPool.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"

using namespace Engine;
using Tintora::Utils::GameSessionData;

namespace Tintora::Coloring {

// Free mode becomes the current manager here, before Start begins the load and subscribes to taps.
// SetManager gives it the way back to this controller, which its Scene method relies on.
void GeneralColoringManager::Awake() {
    _svgRenderer = GetComponent<VectorRenderer>();
    _colorsModifier = GetComponent<SVGLayersColorsModifier>();
    if (ColoringFreeModeManager* f = coloringFreeMode.get()) {
        _currentManager = f;
        f->SetManager(this);
    }
}

void GeneralColoringManager::Start() {
    if (!GameSessionData::Item) {
        // Started on its own: the test picture.
        GameSessionData::CollectionId = testCollectionId;
        GameSessionData::CollectionName = "Test";
        GameSessionData::Item = TestItem();
    }
    if (GameManager* app = GameManager::Instance.get()) {
        if (app->config) app->config->currentSceneId = 1;
        if (Core::AdsManager* ads = app->adsManager()) ads->RefreshBanner();
    }
    // The load is not awaited, so the buttons and the music don't wait for it. A tap that arrives
    // before the picture is ready gets as far as DoFloodfill, which fills nothing without an asset
    // and Data.
    StartColoring();
    SubscribeColoringButtons();
    PlayMusic(false);
}

void GeneralColoringManager::PlayMusic(bool menu) {
    if (GameManager* app = GameManager::Instance.get())
        if (Core::MusicManager* music = app->musicManager.get()) music->PlayMusicClipIfNeeded(menu);
}

std::shared_ptr<Struct::Item> GeneralColoringManager::TestItem() const {
    std::shared_ptr<Struct::Item> item =
        items ? items->FindItem(testCollectionId, testAssetName) : std::shared_ptr<Struct::Item>();
    // An item found under another category is not accepted, because the content keys are built
    // from testCollectionId and would not match it.
    if (item && item->categoryId == testCollectionId) return item;
    // Not in the catalogue: a white page, with the line art when the content has it.
    auto bare = std::make_shared<Struct::Item>(testAssetName);
    bare->categoryId = testCollectionId;
    bare->backColorStr = "#FFFFFF";
    if (content) {
        const std::string front = Utils::Pathes::GetRasterFrontContentKey(testCollectionId, testAssetName);
        // Line art is marked as present only if the shipped catalogue lists its key, so the bare
        // item does not promise an image that isn't there.
        bare->rasterFront = content->shippedCatalog().Find(front) != nullptr;
    }
    return bare;
}

void GeneralColoringManager::OnDestroy() {
    // The tap handler captures this as a plain pointer, unlike the zoom callbacks, so it has to be
    // unsubscribed before the object goes.
    if (CustomTouchCamera* cam = touchCamera.get()) cam->onTap.Unsubscribe(tapSub_);
    if (content && _svgAssetHandle) content->Release(_svgAssetHandle);
}

void GeneralColoringManager::SubscribeColoringButtons() {
    CustomTouchCamera* cam = touchCamera.get();
    if (!cam) return;
    if (GeneralUiManager* ui = uiManager.get()) {
        Ref<GeneralUiManager> uiRef(ui);
        // The camera and the panel each hold a callback that reaches the other. Both go through a
        // Ref checked on each call, so either one can be destroyed first.
        cam->SubscribeZoomButton([uiRef](bool show) {
            if (GeneralUiManager* u = uiRef.get()) u->SetZoomButtonActive(show);
        });
        Ref<CustomTouchCamera> camRef(cam);
        ui->SubscribeZoomOutButton([camRef] {
            // The camera's zoom-out plays the click.
            if (CustomTouchCamera* c = camRef.get()) c->DoZoomOut(nullptr);
        });
    }
    tapSub_ = cam->onTap.Subscribe([this](Vector2 p, float offset) { OnTap(p, offset); }, this);
}

// With no current item the name is empty, but a key is still built from the collection id.
std::string GeneralColoringManager::PictureKey() {
    const std::string name = GameSessionData::Item ? GameSessionData::Item->itemName : std::string();
    return Utils::Pathes::GetPictureContentKey(GameSessionData::CollectionId, name);
}

// Opens the current picture, both on the first start and on a restart. The load may finish after
// the scene has closed, so from the co_await on everything goes through m, taken from self, and
// never through this.
Task<void> GeneralColoringManager::StartColoring() {
    Ref<GeneralColoringManager> self(this);
    Log("General Start Coloring");
    if (GameManager* app = GameManager::Instance.get()) {
        if (Core::AnalyticsManager* analytics = app->analytics.get())
            if (GameSessionData::Item) analytics->LogOnPicOpen(GameSessionData::Item->itemName);
        if (app->config && !app->config->IsFirstPictureOpened()) app->config->SetFirstPictureOpened();
    }
    if (FinishScreenManager* f = finishScreenManager.get()) f->HideFinishCanvas();
    TaskResult<bool> loaded = co_await LoadPicture();
    GeneralColoringManager* m = self.get();
    if (!m) co_return;
    if (!loaded.ok()) {
        m->ShowLoadError(loaded.error());
        co_return;
    }
    // The scene is set up before free mode: Init gives the layers their initial colours and frames
    // the camera, and the free-mode Init then puts stored fills on top. Its start events therefore
    // reach listeners with the scene ready.
    m->Init();
    if (ColoringFreeModeManager* f = m->coloringFreeMode.get()) f->Init();
}

// Puts the current picture on the renderer, or returns an error that names the key. The key and
// the service pointer are kept as locals, so they can still be used after the wait even if this
// object is gone.
Task<bool> GeneralColoringManager::LoadPicture() {
    const std::string key = PictureKey();
    if (!content) co_return TaskError{"[Coloring] no content service for " + key};
    ContentService* service = content;
    Ref<GeneralColoringManager> self(this);
    TaskResult<ContentHandle> r = co_await service->Load(key, ContentKind::VectorAsset);
    if (!r.ok()) co_return TaskError{"[Coloring] picture " + key + " not loaded: " + r.error()};
    ContentHandle handle = r.value();
    GeneralColoringManager* m = self.get();
    // The scene closed during the load. Nobody is left to own the handle, so it goes back to the
    // service here; StartColoring makes the same check and stops without reporting an error.
    if (!m) {
        service->Release(handle);
        co_return false;
    }
    // The renderer has not been touched up to this point, so a failed load or a picture without
    // layers leaves it showing what it had.
    const auto& asset = handle.vectorAsset();
    if (!asset || asset->layers.empty()) {
        service->Release(handle);
        co_return TaskError{"[Coloring] picture " + key + " has no layers"};
    }
    if (m->_svgAssetHandle) service->Release(m->_svgAssetHandle);
    m->_svgAssetHandle = handle;
    if (VectorRenderer* renderer = m->_svgRenderer.get()) renderer->SetAsset(asset);
    // The counterpart of ClearPrevData, which disables the modifier when it takes the asset away.
    if (SVGLayersColorsModifier* mod = m->_colorsModifier.get()) mod->SetEnabled(true);
    co_return true;
}

void GeneralColoringManager::ShowLoadError(const std::string& error) {
    // The failed task has logged the reason already. Nothing else would lift the cover the
    // menu put up, and the user would be left in front of it.
    LogError(error);
    if (auto* shell = FindObjectOfType<Dialogs::CommonUiManager>(true)) shell->HideTransitionImageImmediate();
    // Called last, when the reason is logged and the cover is gone, so a listener can put its own
    // message on a visible screen.
    if (onLoadFailed) onLoadFailed(error);
}

// Fits the views to the canvas of the loaded asset. It returns at once if the renderer has none,
// so it must follow a successful LoadPicture.
void GeneralColoringManager::Init() {
    VectorRenderer* renderer = _svgRenderer.get();
    if (!renderer || !renderer->asset()) return;
    const VectorAsset& asset = *renderer->asset();
    const float width = asset.canvas.width;
    const float height = asset.canvas.height;
    // A copy, or a default item when none is set, so the calls below need no null check for the
    // item and its offset.
    const Struct::Item item = GameSessionData::Item ? *GameSessionData::Item : Struct::Item();
    if (SVGLayersColorsModifier* mod = _colorsModifier.get()) mod->InitColors(asset.layers);
    if (GeneralUiManager* ui = uiManager.get()) ui->ShowUi();
    if (ColoringSurroundManager* s = surroundManager.get()) s->Init(width, height, item);
    if (CustomTouchCamera* cam = touchCamera.get()) cam->Init({width, height});
    if (PreviewManager* p = previewManager.get()) p->InitCamera(width, height, item.offset);
    if (FinishScreenManager* f = finishScreenManager.get()) {
        f->Init(this);
        f->InitCamera(width, height, item.offset);
    }
}

void GeneralColoringManager::OnTap(Vector2 worldPos, float offset) {
    if (ColoringManager* m = _currentManager.get()) m->OnTap(worldPos, offset);
}

// Only going into pause does anything; coming back restarts no replay.
void GeneralColoringManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // A replay shows earlier states: the final one goes back first, so that the preview and the
    // state written now are the picture's own.
    StopReproduceColoring();
    if (ColoringManager* m = _currentManager.get()) m->SaveCurrentProgress();
}

// In free mode this reaches SaveCurrentProgress, which writes the preview as well as the state and
// the percentage; the mode's own SaveCurrentData leaves the preview out.
void GeneralColoringManager::SaveCurrentData() {
    if (ColoringManager* m = _currentManager.get()) m->SaveCurrentProgress();
}

void GeneralColoringManager::SetCurrentManager(ColoringManager* manager) { _currentManager = manager; }

FreeModeEngine* GeneralColoringManager::FreeMode() const { return coloringFreeMode.get(); }

// FinishLevel switched to the menu's music, so the colouring music is asked for again here.
void GeneralColoringManager::StartNewPicture() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
    StartCoroutine(this, RestartRoutine());
    PlayMusic(false);
}

// The restart waits for the next frame, so it does not run inside the button call that asked for
// it. The palettes are emptied before StartColoring, whose free-mode Init sets them up again. The
// camera is refreshed without waiting for the load, and Init frames it again for the new canvas.
Routine GeneralColoringManager::RestartRoutine() {
    co_await NextFrame();
    if (ColoringFreeModeManager* f = coloringFreeMode.get()) {
        f->UpdateContainers(false);
        f->ClearPalettes();
    }
    StartColoring();
    if (CustomTouchCamera* cam = touchCamera.get()) cam->RefreshCamera();
}

// The order matters: the free-mode ClearPreviousColoring takes the number of layers from Data, so
// Data is reset only after it. Once Data is gone, a save finds nothing to write and leaves the
// stored picture alone.
void GeneralColoringManager::ClearPrevData() {
    ClearPreviousColoring();
    if (ColoringFreeModeManager* f = coloringFreeMode.get()) {
        f->ClearPreviousColoring();
        f->Data.reset();
        f->ClearMeshes();
    }
    if (VectorRenderer* r = _svgRenderer.get()) r->SetAsset(std::shared_ptr<const VectorAsset>());
    if (SVGLayersColorsModifier* mod = _colorsModifier.get()) mod->SetEnabled(false);
}

void GeneralColoringManager::ClearPreviousColoring() {
    if (ColoringSurroundManager* s = surroundManager.get()) s->ClearSurrounds();
    if (FinishScreenManager* f = finishScreenManager.get()) f->HideFinishCanvas();
    if (content && _svgAssetHandle) content->Release(_svgAssetHandle);
}

void GeneralColoringManager::ReproduceColoring() {
    ColoringManager* m = _currentManager.get();
    if (!m) return;
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
    if (FinishScreenManager* f = finishScreenManager.get()) {
        f->StopShining();
        f->SetVisiblePlayButton(false, 0.0f);
    }
    // Set before the call because free mode may run the callback at once, when there is nothing to
    // replay. Set afterwards, the flag would stay true with no replay running and nothing left to
    // clear it.
    isReproduceColoring = true;
    Ref<GeneralColoringManager> self(this);
    m->ReproduceColoring([self] {
        GeneralColoringManager* g = self.get();
        if (!g) return;
        g->isReproduceColoring = false;
        if (FinishScreenManager* f = g->finishScreenManager.get()) f->SetVisiblePlayButton(true, 0.75f);
    });
}

// Does nothing unless a replay is marked as running, so OnApplicationPause can call it every time.
// During the wait in ReplayThenAct no mesh has moved yet, and clearing the flag is what keeps that
// replay from starting.
void GeneralColoringManager::StopReproduceColoring() {
    if (!isReproduceColoring) return;
    isReproduceColoring = false;
    if (ColoringManager* m = _currentManager.get()) m->StopReproduceColoring();
}

// Hides the controls, shows the finish canvas and turns camera input off, then starts the delayed
// replay. The middle panel moves when that replay ends, or right after the wait if there is none.
// OnBackToWorkButtonClick in free mode restores the controls and the camera.
void GeneralColoringManager::FinishLevel() {
    if (GeneralUiManager* ui = uiManager.get()) {
        ui->SetZoomButtonActive(false);
        ui->HideUi();
    }
    FinishScreenManager* finish = finishScreenManager.get();
    if (finish) finish->ShowFinishCanvas();
    if (CustomTouchCamera* cam = touchCamera.get()) cam->SetEnabled(false);
    Ref<FinishScreenManager> finishRef(finish);
    StartCoroutine(this, ReplayThenAct([finishRef] {
                       if (FinishScreenManager* f = finishRef.get()) f->MoveMiddlePanel();
                   }));
    // The finish screen has the menu's music.
    PlayMusic(true);
}

Routine GeneralColoringManager::ReplayThenAct(std::function<void()> action) {
    // Marked before the wait, not when the replay begins, so that a pause in between has something
    // to clear. For example, a pause halfway through ShowingFinalScreenTime sets this to false,
    // and the test after the wait then runs the action without a replay.
    isReproduceColoring = true;
    co_await WaitForSeconds(ColoringConsts::ShowingFinalScreenTime);
    if (FinishScreenManager* f = finishScreenManager.get()) f->StopShining();
    ColoringManager* m = _currentManager.get();
    // Stopped while waiting (a pause): the replay is off, or it would run unmarked, and saves
    // meanwhile would take its earlier states for the picture.
    if (!m || !isReproduceColoring) {
        isReproduceColoring = false;
        if (action) action();
        co_return;
    }
    Ref<GeneralColoringManager> self(this);
    // The action runs even if this controller is gone by then, so it must guard what it captures,
    // as FinishLevel does with finishRef. The flag is cleared last, and only if the controller
    // still exists.
    m->ReproduceColoring([self, action] {
        if (action) action();
        if (GeneralColoringManager* g = self.get()) g->isReproduceColoring = false;
    });
}

}  // namespace Tintora::Coloring
