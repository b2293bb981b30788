/*
 * Assembles the colouring screen in code: the content service and catalogue first, then the
 * camera, surroundings, previews, splashes, free mode and the picture's controller, and the panels
 * last. Each part is created bare and then wired by assigning fields, and the controller on the
 * picture object ends up holding most of the links. The order matters, because the tools builder
 * reads the controller's camera and catalogue while it runs, and the palette needs a parent that
 * the tools builder returns.
 */
#include "app/scenes/ColoringScene.hpp"

#include "app/common/JapanLocalization.hpp"
#include "app/scenes/ColoringToolsBuilder.hpp"
#include "app/scenes/ColoringFinishBuilder.hpp"

#include <memory>

#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "app/coloring/View/SplashesPool.hpp"
#include "app/game/GameManager.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/StartScene.hpp"
#include "app/scenes/SceneQuad.hpp"
#include "app/scenes/ColoringCameraBuilder.hpp"
#include "app/scenes/ColoringPaletteBuilder.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace Tintora::Scenes {

namespace {

// The picture and its free-mode meshes share this layer, while the front raster and the splashes
// have their own, so a camera's culling mask can take or drop them separately.
constexpr int PictureLayer = 0;
constexpr int LineArtLayer = 8;
constexpr int SplashLayer = 5;
constexpr int PreviewSize = 1024;
// Previews, the shared and the saved image blend fill edges like the screen.
constexpr int PreviewSamples = 4;

// Services the scene's objects share; replaced when the scene is built again.
std::shared_ptr<ContentService>& SceneContent() {
    // Static because the surroundings and the controller get only a raw pointer: the service has
    // to outlive the build function and stay until the next build replaces it.
    static std::shared_ptr<ContentService> content;
    return content;
}

}  // namespace

void BuildColoringScene(Scene& scene) {
    (void)scene;
    auto& content = SceneContent();
    // Lets go of the old service before the new one is constructed; a plain assignment would keep
    // both for a moment.
    content.reset();
    content = std::make_shared<ContentService>();
    content->SetShippedContentRoot(Utils::Pathes::ContentRoot());

    // The scene's own copy of the app object; played on its own, it becomes the app object.
    GameManager* app = BuildAppObject(false);
    // An app object that already holds a catalogue keeps it, so building the scene again does not
    // load it twice.
    if (!app->itemsData) app->LoadLocalItemsData();
    std::shared_ptr<Struct::Vindel::Categories> catalogue = app->itemsData;

    CustomTouchCamera* touchCamera = BuildColoringCamera().touchCamera;

    // Surroundings: background behind the picture, line art in front of the overlays.
    GameObject* surroundGo = GameObject::Create("ColoringSurroundManager");
    auto* surround = surroundGo->AddComponent<ColoringSurroundManager>();
    surround->content = content.get();
    GameObject* bound = GameObject::Create("Bound", surroundGo->transform());
    AddQuad(bound, Color::white());
    // Inactive because it is only a template; otherwise its white quad would be drawn as part of
    // the scene.
    bound->SetActive(false);
    surround->boundTemplate = bound->transform();
    GameObject* back = GameObject::Create("BackColor", surroundGo->transform());
    // Depth runs towards the viewer as z falls: back colour 2, raster back 1, picture 0, overlays
    // -1, front raster -2, splashes -3. A new part needs a value that fits this sequence.
    back->transform()->SetLocalPosition({0, 0, 2});
    surround->backColorMeshRenderer = AddQuad(back, Color::white());
    GameObject* rasterBack = GameObject::Create("RasterBack", surroundGo->transform());
    rasterBack->transform()->SetLocalPosition({0, 0, 1});
    surround->rasterBackTexture = rasterBack->AddComponent<SpriteRenderer>();
    GameObject* rasterFront = GameObject::Create("RasterFront", surroundGo->transform());
    rasterFront->transform()->SetLocalPosition({0, 0, -2});
    rasterFront->SetLayer(LineArtLayer);
    surround->rasterFrontTexture = rasterFront->AddComponent<SpriteRenderer>();

    // Previews.
    GameObject* previewGo = GameObject::Create("PreviewManager");
    auto* preview = previewGo->AddComponent<PreviewManager>();
    auto* previewCamera = previewGo->AddComponent<Camera>();
    previewCamera->backgroundColor = Color::white();
    previewCamera->cullingMask = PreviewManager::PreviewMask;
    previewCamera->SetEnabled(false);  // renders only when asked
    preview->previewCamera = previewCamera;
    // Three targets of equal size rather than one, so rendering for a save or a share leaves the
    // preview's pixels alone.
    preview->previewRT = std::make_shared<RenderTexture>(PreviewSize, PreviewSize, true, PreviewSamples);
    preview->saveRT = std::make_shared<RenderTexture>(PreviewSize, PreviewSize, true, PreviewSamples);
    preview->shareRT = std::make_shared<RenderTexture>(PreviewSize, PreviewSize, true, PreviewSamples);

    // Splashes.
    // In front of the line art: a splash's own z stays 0.
    GameObject* splashesGo = GameObject::Create("SplashesPool");
    splashesGo->transform()->SetPosition({0, 0, -3});
    splashesGo->SetLayer(SplashLayer);
    auto* splashes = splashesGo->AddComponent<SplashesPool>();
    GameObject* splashGo = GameObject::Create("Splash", splashesGo->transform());
    splashGo->SetLayer(SplashLayer);
    auto* splash = splashGo->AddComponent<ParticleSystem>();
    // Activating the system must not by itself fire the burst of 14 particles; it waits for an
    // explicit play.
    splash->playOnAwake = false;
    splash->burstCount = 14;
    splash->startLifetime = {0.35f, 0.6f};
    splash->startSpeed = {6.0f, 14.0f};
    splash->startSize = {1.5f, 3.0f};
    splash->endColorOverLifetime = Color(1, 1, 1, 0);
    splash->endSizeOverLifetime = 0.3f;
    splashGo->SetActive(false);
    splashes->splashTemplate = splash;

    // Free mode: the overlays sit between the picture and its line art.
    GameObject* freeGo = GameObject::Create("ColoringFreeModeManager");
    auto* freeMode = freeGo->AddComponent<ColoringFreeModeManager>();
    GameObject* meshesGo = GameObject::Create("FrontMeshesManager", freeGo->transform());
    meshesGo->transform()->SetLocalPosition({0, 0, -1});
    meshesGo->SetLayer(PictureLayer);
    freeMode->meshesManager = meshesGo->AddComponent<FreeModeFrontMeshesManager>();

    // The picture and the scene controller.
    GameObject* rootGo = GameObject::Create("GeneralColoringManager");
    rootGo->SetLayer(PictureLayer);
    rootGo->AddComponent<VectorRenderer>();
    rootGo->AddComponent<SVGLayersColorsModifier>();
    auto* manager = rootGo->AddComponent<GeneralColoringManager>();
    manager->testCollectionId = ColoringTestCollectionId;
    manager->testAssetName = ColoringTestAssetName;
    manager->coloringFreeMode = freeMode;
    manager->touchCamera = touchCamera;
    manager->previewManager = preview;
    // The callback looks the controller up through the Ref on every call, so it answers false once
    // the controller is gone instead of reading a stale pointer.
    Ref<GeneralColoringManager> replaying(manager);
    preview->pictureChanging = [replaying] {
        const GeneralColoringManager* m = replaying.get();
        return m && m->isReproduceColoring;
    };
    manager->surroundManager = surround;
    manager->splashes = splashes;
    manager->content = content.get();
    manager->items = catalogue;
    // Has to follow the assignments above: the builder takes a background colour from touchCamera
    // and passes items to the debug panel, and values set later would not reach them there.
    const ColoringTools tools = BuildColoringTools(manager, freeMode);
    BuildColoringPalette(freeMode, tools.paletteParent);
    BuildColoringFinish(manager, freeMode, tools);
    // Comes last so that the roots made by the tools, palette and finish builders are visited too;
    // anything created after this loop is not.
    for (GameObject* go : scene.GetRootGameObjects()) JapanLocalization::AttachToAll(go);
}

}  // namespace Tintora::Scenes
