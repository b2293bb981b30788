/*
 * Assembles the whole studio for preparing one picture: catalogue, camera, picture, surroundings,
 * live preview and two control panels. BuildPreprocessingScene creates the objects in dependency
 * order and stores pointers to them in the PreprocessingManager, which ties the parts together,
 * while the buttons reach the managers through Ref handles that are tested on each click. Several
 * objects are held inactive while they are wired, and the picture's root is switched on last, when
 * its collaborators are in place. From then on AuthoringCameraFit sizes the camera every frame and
 * StudioBackKey ends the tool.
 */
#include "app/scenes/PreprocessingScene.hpp"

#include <filesystem>
#include <memory>

#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/ByNumbersFrontMeshesManager.hpp"
#include "app/coloring/ColoringByNumbers/ByNumbersPaletteButton.hpp"
#include "app/coloring/ColoringByNumbers/ByNumbersUiManager.hpp"
#include "app/coloring/ColoringByNumbers/ColorProgressManager.hpp"
#include "app/coloring/View/NumbersManager.hpp"
#include "app/coloring/ColoringByNumbers/NumbersScroll.hpp"
#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/preprocessing/ChangePaletteColorManager.hpp"
#include "app/preprocessing/NumbersSwapManager.hpp"
#include "app/preprocessing/PreprocessingItemsData.hpp"
#include "app/preprocessing/PreprocessingManager.hpp"
#include "app/preprocessing/PreprocessingPreviewButton.hpp"
#include "app/preprocessing/PreprocessingPreviewManager.hpp"
#include "app/preprocessing/PreprocessingSurroundManager.hpp"
#include "app/scenes/ColoringCameraBuilder.hpp"
#include "app/scenes/SceneQuad.hpp"
#include "engine/app/AppEvents.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WorldText.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace fs = std::filesystem;
using namespace Engine;
using namespace Tintora::Coloring;
using namespace Tintora::Preprocessing;
using Tintora::Common::Centered;
using Tintora::Common::Label;
using Tintora::Common::RoundedImage;
using Tintora::Common::Stretch;
using Tintora::Common::Tints;
using Tintora::Common::UiTheme;
using UiImage = Engine::UI::Image;

namespace Tintora::Scenes {
namespace {

constexpr int PictureLayer = 0;
constexpr int LineArtLayer = 8;
// Out of the preview's layers: labels and highlights never show in a preview.
constexpr int LabelLayer = 5;
constexpr float RefWidth = 1080, RefHeight = 1920;
// In canvas units at the reference size: the two panels take 1080 of the 1920 and leave 840 for
// the picture. AuthoringCameraFit measures the panels on screen instead of reading these, so the
// framing follows when they change.
constexpr float TopBarHeight = 540;
constexpr float BottomPanelHeight = 540;

// The back key (escape) ends the tool; its teardown writes the numbers file and the record.
class StudioBackKey : public Component {
    ENGINE_COMPONENT(StudioBackKey)
protected:
    void OnEnable() override {
        AppEvents::backPressed().Subscribe([] { Application::Quit(); }, this);
    }
    void OnDisable() override { AppEvents::backPressed().UnsubscribeOwner(this); }
};

// Made on the first call and then shared by the palette button's ring, outline and disc; each of
// them gets its size from its own rect.
std::shared_ptr<Sprite> Circle() {
    static std::shared_ptr<Sprite> sprite;
    if (!sprite) sprite = UiTheme::RoundedSprite(64, 1.5f);
    return sprite;
}

std::string Icon(const char* folder, const char* name) {
    return Utils::Pathes::AssetsFolder() + "/ui/" + folder + "/" + name + ".png";
}

// An icon over a button, turned by `degrees`.
void AddIcon(UI::Button* button, const std::string& path, float degrees, Color color) {
    UI::RectTransform* rt = Centered("Icon", button->transform(), {0.5f, 0.5f}, {0, 0}, {48, 48});
    // One upward arrow image serves all four directions. Positive angles turn counterclockwise, so
    // 90 points left, 180 down and -90 right.
    rt->SetLocalEulerAngles({0, 0, degrees});
    auto* image = rt->gameObject()->AddComponent<UiImage>();
    image->SetSprite(UiImage::LoadSprite(path));
    image->SetColor(color);
    image->raycastTarget = false;
}

UiImage* Panel(UI::RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
}

// A rounded button with a label; `T` is the button class.
template <class T = UI::Button>
T* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
              const std::string& text, Color back, Color ink, int fontSize = 34) {
    UI::RectTransform* rt = Centered(name, parent, anchor, position, size);
    // The image itself is white because the button's colour comes from the state tints made out of
    // `back`. The corner radius follows the shorter side: a 250 by 96 button gets 28.8, an 80 by
    // 80 key gets 24.
    UiImage* bg = RoundedImage(rt, std::min(size.x, size.y) * 0.3f, Color::white());
    auto* b = rt->gameObject()->AddComponent<T>();
    b->targetGraphic = bg;
    b->colors = Tints(back);
    Label(Stretch("Text", rt), text, fontSize, ink);
    return b;
}

// A number field with a step down and a step up beside it, so a number can be set by clicking
// as well as typed.
UI::InputField* NumberField(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                            const std::string& initial) {
    const UiTheme& theme = UiTheme::Get();
    // The 300 units hold three parts side by side: the minus button spans -147 to -63, the field
    // -60 to 60 and the plus button 63 to 147, measured from the centre. Widening the field means
    // moving both buttons.
    UI::RectTransform* box = Centered(name, parent, anchor, position, {300, 96});
    UI::RectTransform* fieldRt = Centered("Field", box, {0.5f, 0.5f}, {0, 0}, {120, 96});
    UiImage* bg = RoundedImage(fieldRt, 24, theme.background);
    auto* field = fieldRt->gameObject()->AddComponent<UI::InputField>();
    field->targetGraphic = bg;
    UI::Text* text = Label(Stretch("Text", fieldRt), initial, 44, theme.text);
    field->textComponent = text;
    field->characterLimit = 4;
    field->SetTextWithoutNotify(initial);
    // The click handlers outlive this function, so they keep a Ref and do nothing once the field
    // is gone.
    Ref<UI::InputField> f(field);
    auto step = [f](int by) {
        if (!f) return;
        // The number is read from the text at each click, so stepping goes on from whatever was
        // typed. Text that does not parse counts as 1: plus then gives 2 and minus gives 1. The
        // lower bound holds for real numbers too, so minus on 1 stays at 1.
        std::optional<int> n = NumbersSwapManager::ParseNumber(f->text());
        f->SetText(std::to_string(std::max(1, n.value_or(1) + by)));
    };
    MakeButton("Less", box, {0.5f, 0.5f}, {-105, 0}, {84, 84}, "-", theme.surface, theme.text, 48)
        ->onClick.Subscribe([step] { step(-1); });
    MakeButton("More", box, {0.5f, 0.5f}, {105, 0}, {84, 84}, "+", theme.surface, theme.text, 44)
        ->onClick.Subscribe([step] { step(1); });
    return field;
}

// Builds the palette button that NumbersScroll receives as its template, back to front: selection
// ring, outline, colour disc, number. Only the transparent hit image takes pointer input. The
// object is returned inactive, so the template itself does not show as a colour.
ByNumbersPaletteButton* MakePaletteTemplate(Transform* parent) {
    const UiTheme& theme = UiTheme::Get();
    GameObject* go = GameObject::CreateWith<UI::RectTransform>("PaletteColor", parent);
    auto* rt = static_cast<UI::RectTransform*>(go->transform());
    rt->SetSizeDelta(ColoringConsts::PaletteColorSize);
    auto* le = go->AddComponent<UI::LayoutElement>();
    le->SetPreferredWidth(ColoringConsts::PaletteColorSize.x);
    le->SetPreferredHeight(ColoringConsts::PaletteColorSize.y);
    // Hit area: transparent, the size of the slot.
    auto* hit = go->AddComponent<UiImage>();
    hit->SetColor(Color(1, 1, 1, 0));
    UI::RectTransform* ringRt = Centered("SelectionImage", rt, {0.5f, 0.5f}, {0, 0}, {190, 190});
    auto* ring = ringRt->gameObject()->AddComponent<UiImage>();
    ring->SetSprite(Circle());
    ring->SetColor(Color(0, 0, 0, 0));
    ring->raycastTarget = false;
    // A thin outline, so a white or pale colour still shows on the panel.
    UI::RectTransform* outlineRt = Centered("Outline", rt, {0.5f, 0.5f}, {0, 0}, {151, 151});
    auto* outline = outlineRt->gameObject()->AddComponent<UiImage>();
    outline->SetSprite(Circle());
    outline->SetColor(Color(0, 0, 0, 0.12f));
    outline->raycastTarget = false;
    UI::RectTransform* discRt =
        Centered("ColorImage", rt, {0.5f, 0.5f}, {0, 0}, ColoringConsts::UnselectedPaletteColorSize);
    auto* disc = discRt->gameObject()->AddComponent<UiImage>();
    disc->SetSprite(Circle());
    disc->raycastTarget = false;
    UI::Text* number = Label(Stretch("Text", rt), "1", 52, Color::white());
    (void)theme;
    auto* button = go->AddComponent<UI::Button>();
    // The hit area stays invisible in every state; the disc itself shows the selection.
    button->targetGraphic = hit;
    const Color clear(1, 1, 1, 0);
    button->colors = {clear, clear, clear, clear};
    auto* b = go->AddComponent<ByNumbersPaletteButton>();
    // This takes the disc's rect transform, while selectionImage takes the ring's image component.
    b->colorImage = discRt;
    b->selectionImage = ring;
    b->text = number;
    b->buttonTransform = rt;
    go->SetActive(false);
    return b;
}

ColorProgressManager* MakeProgressTemplate(Transform* parent) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Common::Rect("ColorProgress", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* go = rt->gameObject();
    auto* group = go->AddComponent<UI::CanvasGroup>();
    RoundedImage(rt, 26, theme.background)->raycastTarget = false;
    // The anchors stretch the fill over its parent and the size of -12 is added to that, which
    // leaves a rim of 6 units on each side. In the 1000 by 60 row of a 1080 wide canvas the fill
    // is 988 by 48.
    UI::RectTransform* fillRt = Common::Rect("Fill", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    auto* fill = fillRt->gameObject()->AddComponent<UiImage>();
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(UiImage::FillMethod::Horizontal);
    fill->raycastTarget = false;
    UI::Text* label = Label(Stretch("ProgressText", rt), "0 %", 34, theme.text);
    auto* bar = go->AddComponent<ColorProgressManager>();
    bar->progressImage = fill;
    bar->progressText = label;
    bar->CanvasGroup = group;
    go->SetActive(false);
    return bar;
}

// Keeps the whole picture in view between the two panels: the tool parks its camera at the
// picture's centre and takes no pan or zoom.
class AuthoringCameraFit : public Component {
    ENGINE_COMPONENT(AuthoringCameraFit)
public:
    Ref<PreprocessingManager> manager;
    Ref<Camera> camera;
    Ref<UI::RectTransform> topPanel, bottomPanel;

protected:
    // Worked out again every frame, so a resized window, a changed panel or a picture size that is
    // only known later is picked up without any event. It also replaces any orthographic size set
    // earlier in the frame.
    void LateUpdate() override {
        PreprocessingManager* m = manager.get();
        Camera* cam = camera.get();
        if (!m || !cam || m->imageSize.x <= 0 || m->imageSize.y <= 0) return;
        const float w = static_cast<float>(std::max(Screen::width(), 1));
        const float h = static_cast<float>(std::max(Screen::height(), 1));
        // Screen rects have their origin at the bottom left.
        float below = 0, above = h;
        Engine::Rect r;
        // A missing panel, or one whose GetScreenRect fails, leaves the default, and the band runs
        // to the screen's edge on that side. Panels that reach the centre would make the half band
        // zero or negative, hence its floor of a tenth of the screen height.
        if (bottomPanel && bottomPanel->GetScreenRect(r)) below = r.yMax();
        if (topPanel && topPanel->GetScreenRect(r)) above = r.yMin();
        // The picture sits at the screen's centre: the band is what both panels leave of it.
        const float half = std::max(std::min(h * 0.5f - below, above - h * 0.5f), h * 0.1f);
        const float margin = 1.04f;
        // The size is half the visible height, taken from the height or the width of the picture,
        // whichever needs more, plus 4 percent. On a 1080 by 1920 screen with panels 540 pixels
        // tall, half is min(960 - 540, 1380 - 960) = 420. A 1000 by 1000 picture needs 500 * 960 /
        // 420 = 1143 for its height and 500 * 1920 / 1080 = 889 for its width, so the size becomes
        // about 1189.
        cam->orthographicSize =
            std::max(m->imageSize.y * 0.5f * (h * 0.5f) / half, m->imageSize.x * 0.5f * h / w) * margin;
    }
};

}  // namespace

// The order of the blocks matters: each one takes pointers made by those above it. The
// surroundings need the catalogue and the manager, the preview panel needs the preview manager's
// render texture, and the camera fit needs both panels. A new part belongs after what it points to
// and before the root is activated.
void BuildPreprocessingScene(Scene& scene, const PreprocessingSetup& setup) {
    (void)scene;
    const UiTheme& theme = UiTheme::Get();
    // The tool counts active layers by depth, as the numbers command does.
    Utils::SvgUtils::useOnlyFreeMode = false;

    // The catalogue first: the manager reads the picture's framing from it when it starts.
    GameObject* itemsGo = GameObject::Create("PreprocessingItemsData");
    itemsGo->SetActive(false);
    auto* items = itemsGo->AddComponent<PreprocessingItemsData>();
    items->SetPathToPreview(setup.previewFolder);
    items->Configure(setup.catalogueFile);
    itemsGo->SetActive(true);
    // Loaded now rather than at its start, so the record is there when the picture opens.
    items->Init();
    items->LoadLocalItemsData();

    ColoringCamera built = BuildColoringCamera();
    CustomTouchCamera* touchCamera = built.touchCamera;

    // The picture.
    GameObject* rootGo = GameObject::Create("PreprocessingManager");
    // Stays inactive until the end of the function. The manager's camera, catalogue, surroundings,
    // preview, palette and edit panels are assigned step by step below, and its start-up must not
    // run before they are set.
    rootGo->SetActive(false);
    rootGo->SetLayer(PictureLayer);
    auto* renderer = rootGo->AddComponent<VectorRenderer>();
    rootGo->AddComponent<SVGLayersColorsModifier>();
    // A picture that fails to load is logged and the build goes on with no asset set on the
    // renderer, so the panels still appear. The title and the lookups further down use the path,
    // not the loaded asset.
    AssetLoadResult loaded = VectorAsset::LoadFile(setup.assetPath);
    if (loaded.ok())
        renderer->SetAsset(std::move(loaded.asset));
    else
        LogError("[Preprocessing] " + setup.assetPath + ": " + loaded.error);
    auto* manager = rootGo->AddComponent<PreprocessingManager>();
    manager->pathToAsset = setup.assetPath;
    manager->_pathToNumbers = setup.numbersPath;
    manager->PathToInfo = setup.paletteInfoPath;
    manager->_collectionName = setup.collectionName;
    manager->touchCamera = touchCamera;
    items->manager = manager;
    manager->itemsData = items;

    GameObject* meshesGo = GameObject::Create("FrontMeshesManager", rootGo->transform());
    // Depths toward the camera: background 2, picture 0, overlays -2 (their own offset is -5),
    // line art -3, labels -7.
    meshesGo->transform()->SetLocalPosition({0, 0, 3});
    // Here the overlays only mark the selected number: they stay out of the preview.
    meshesGo->SetLayer(LabelLayer);
    manager->frontMeshesManager = meshesGo->AddComponent<ByNumbersFrontMeshesManager>();
    GameObject* numbersGo = GameObject::Create("NumbersManager", rootGo->transform());
    numbersGo->SetLayer(LabelLayer);
    numbersGo->transform()->SetLocalPosition({0, 0, -2});
    auto* numbers = numbersGo->AddComponent<NumbersManager>();
    manager->numbersManager = numbers;

    // Surroundings: background behind the picture, line art in front of the overlays.
    GameObject* surroundGo = GameObject::Create("PreprocessingSurroundManager");
    surroundGo->SetActive(false);
    auto* surround = surroundGo->AddComponent<PreprocessingSurroundManager>();
    surround->items = items;
    GameObject* back = GameObject::Create("BackColor", surroundGo->transform());
    // A larger z lies further from the camera. The flat colour at 2, the vector background at 1.5
    // and the raster background at 1 stack in that order behind the picture at 0, so a nearer one
    // covers those behind it.
    back->transform()->SetLocalPosition({0, 0, 2});
    surround->backColorMeshRenderer = AddQuad(back, Color::white());
    GameObject* backSvg = GameObject::Create("BackImageSvg", surroundGo->transform());
    backSvg->transform()->SetLocalPosition({0, 0, 1.5f});
    surround->backImageSvgRenderer = backSvg->AddComponent<VectorRenderer>();
    backSvg->SetActive(false);
    GameObject* rasterBack = GameObject::Create("RasterBack", surroundGo->transform());
    rasterBack->transform()->SetLocalPosition({0, 0, 1});
    surround->rasterBackTexture = rasterBack->AddComponent<SpriteRenderer>();
    GameObject* rasterFront = GameObject::Create("RasterFront", surroundGo->transform());
    rasterFront->transform()->SetLocalPosition({0, 0, -3});
    rasterFront->SetLayer(LineArtLayer);
    surround->rasterFrontTexture = rasterFront->AddComponent<SpriteRenderer>();
    // Activated once its renderers are assigned, and before Init and ShowPictureFiles are called.
    // Its previewManager and backMaterial are assigned only further down, so code run by those two
    // calls cannot count on them.
    surroundGo->SetActive(true);
    manager->surroundManager = surround;
    // For "art/fox.svg" the stem is "fox" and the folder passed to ShowPictureFiles is "art". The
    // stem also heads the top bar.
    std::string stem = fs::path(setup.assetPath).stem().string();
    surround->Init(setup.collectionName, stem, manager);
    surround->ShowPictureFiles(fs::path(setup.assetPath).parent_path().string());

    // The preview camera travels with its manager's object.
    GameObject* previewGo = GameObject::Create("PreprocessingPreviewManager");
    // Kept inactive until the move and zoom buttons made with the top bar are stored in its
    // fields.
    previewGo->SetActive(false);
    auto* preview = previewGo->AddComponent<PreprocessingPreviewManager>();
    auto* previewCamera = previewGo->AddComponent<Camera>();
    previewCamera->backgroundColor = Color::white();
    previewCamera->cullingMask = PreprocessingPreviewManager::PreviewMask;
    preview->previewCamera = previewCamera;
    // One square texture is shared by three users: the camera draws into it, the preview manager
    // holds it and the panel's RawImage shows it. Replacing it means updating all three.
    preview->previewRT = std::make_shared<RenderTexture>(setup.previewSize, setup.previewSize, true);
    // Drawn every frame into its target: the panel shows what the preview will be.
    previewCamera->targetTexture = preview->previewRT;
    manager->previewManager = preview;
    surround->previewManager = preview;

    // UI.
    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<UI::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasGo->AddComponent<UI::CanvasScaler>();
    scaler->referenceResolution = {RefWidth, RefHeight};
    auto* deviceScaler = canvasGo->AddComponent<Core::DeviceCanvasScaler>();
    // The cast is valid because CreateWith made the object with a RectTransform as its transform.
    // The edit panels below rely on the same thing; an object from plain Create must not be cast
    // this way.
    auto* canvasRt = static_cast<UI::RectTransform*>(canvasGo->transform());

    // Top bar: the picture and its collection, the highlight and overlay toggles, the preview.
    UI::RectTransform* top = Common::Rect("TopPanel", canvasRt, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, TopBarHeight});
    Panel(top, theme.surface);
    UI::RectTransform* title = Common::Rect("Title", top, {0, 1}, {1, 1}, {0, 1}, {40, -24}, {-80, 70});
    Label(title, stem + "  \xC2\xB7  " + setup.collectionName, 44, theme.text, UI::TextAnchor::MiddleLeft);
    Ref<PreprocessingManager> m(manager);
    // The two switches say what they are set to.
    auto toggle = [&](const char* name, float y, const char* what, bool on, void (PreprocessingManager::*flip)(),
                      bool PreprocessingManager::*state) {
        UI::Button* b = MakeButton(name, top, {0, 1}, {160, y}, {250, 96}, "", theme.background, theme.text, 32);
        // Found by the child name that MakeButton gives its label, so the two must change
        // together.
        UI::Text* label = b->transform()->Find("Text")->gameObject()->GetComponent<UI::Text>();
        const std::string prefix = what;
        label->SetText(prefix + (on ? ": on" : ": off"));
        Ref<UI::Text> l(label);
        // Everything is captured by copy, since the click comes long after `toggle` and its
        // parameters are gone; `prefix` is a string for the same reason. The label is written
        // after the flip from the manager's own flag, so it shows the manager's state and not a
        // second copy kept here.
        b->onClick.Subscribe([m, l, prefix, flip, state] {
            PreprocessingManager* p = m.get();
            if (!p) return;
            (p->*flip)();
            if (l) l->SetText(prefix + (p->*state ? ": on" : ": off"));
        });
    };
    toggle("RandomizeToggle", -190, "Random", manager->randomizeHighlight, &PreprocessingManager::ToggleRandomize,
           &PreprocessingManager::randomizeHighlight);
    toggle("FrontToggle", -306, "Overlay", manager->showFront, &PreprocessingManager::ToggleFront,
           &PreprocessingManager::showFront);

    UI::RectTransform* previewPanel =
        Common::Rect("PreviewPanel", top, {1, 1}, {1, 1}, {1, 1}, {-30, -130}, {700, 340});
    UI::RectTransform* previewImageRt =
        Common::Rect("PreviewImage", previewPanel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {340, 340});
    auto* previewImage = previewImageRt->gameObject()->AddComponent<UI::RawImage>();
    previewImage->SetTexture(preview->previewRT);
    previewImage->raycastTarget = false;
    const Color key = theme.background;
    const Color ink = theme.text;
    // Pan pad and zoom, held down to move the preview's framing a step a frame.
    const float padX = -600;
    // `field` points at the preview manager's member that is to receive the button, so a single
    // loop can both build and store the four keys.
    struct Pad {
        const char* name;
        Vector2 at;
        float degrees;
        Ref<PreprocessingPreviewButton>* field;
    };
    // Positions count from the panel's right edge. The image covers the first 340 units, the zoom
    // column is centred at -400 and the pad at -600. A step of 92 between keys of 80 leaves gaps
    // of 12. On a 1080 wide canvas the left key begins at 1050 - 732 = 318, clear of the toggles,
    // which end at 285. Moving the pad further left uses up those 33 units.
    const Pad pads[] = {
        {"UpMoveCamButton", {padX, 92}, 0, &preview->upMoveCamButton},
        {"DownMoveCamButton", {padX, -92}, 180, &preview->downMoveCamButton},
        {"LeftMoveCamButton", {padX - 92, 0}, 90, &preview->leftMoveCamButton},
        {"RightMoveCamButton", {padX + 92, 0}, -90, &preview->rightMoveCamButton},
    };
    for (const Pad& pad : pads) {
        auto* b =
            MakeButton<PreprocessingPreviewButton>(pad.name, previewPanel, {1, 0.5f}, pad.at, {80, 80}, "", key, ink);
        AddIcon(b, Icon("finish", "arrow_up"), pad.degrees, ink);
        *pad.field = b;
    }
    preview->zoomCamButton = MakeButton<PreprocessingPreviewButton>("ZoomCamButton", previewPanel, {1, 0.5f},
                                                                    {-400, 92}, {80, 80}, "+", key, ink, 48);
    preview->zoomOutCamButton = MakeButton<PreprocessingPreviewButton>("ZoomOutCamButton", previewPanel, {1, 0.5f},
                                                                       {-400, -92}, {80, 80}, "-", key, ink, 48);
    Ref<PreprocessingPreviewManager> p(preview);
    MakeButton("ResetPreviewButton", previewPanel, {1, 0.5f}, {-400, 0}, {80, 80}, "1:1", key, ink, 30)
        ->onClick.Subscribe([p] {
            if (p) p->ResetPreview();
        });
    MakeButton("SavePreviewButton", top, {0, 1}, {160, -440}, {250, 110}, "Save preview", theme.accent, theme.onAccent,
               38)
        ->onClick.Subscribe([p] {
            if (p) p->SavePreview();
        });
    // All six hold-down buttons are now in the manager's fields, so it can start.
    previewGo->SetActive(true);

    // Bottom panel: progress of the selected number, the palette strip, the two edit panels.
    UI::RectTransform* bottom =
        Common::Rect("ByNumbersUi", canvasRt, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BottomPanelHeight});
    Panel(bottom, theme.surface);
    auto* group = bottom->gameObject()->AddComponent<UI::CanvasGroup>();
    auto* ui = bottom->gameObject()->AddComponent<ByNumbersUiManager>();
    ui->canvasGroup = group;
    ui->finishCanvasScaler = deviceScaler;

    UI::RectTransform* progresses = Common::Rect("Progresses", bottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-80, 60});
    ColorProgressManager* barTemplate = MakeProgressTemplate(progresses);

    UI::RectTransform* stripRt = Common::Rect("NumbersScroll", bottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, -90}, {0, 220});
    auto* stripHit = stripRt->gameObject()->AddComponent<UiImage>();
    // Transparent but as large as the strip, so a drag that begins between two colours still has a
    // graphic to land on.
    stripHit->SetColor(Color(1, 1, 1, 0));
    UI::RectTransform* content = Common::Rect("Content", stripRt, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The group only places the colours: with size control and forced expansion off, each keeps
    // the size set on the template. The fitter then widens the content, which starts at zero width
    // around the strip's centre, so a short row stays centred and a long one can be scrolled.
    auto* layout = content->gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    layout->SetChildAlignment(UI::TextAnchor::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetPadding({18, 18, 0, 0});
    auto* fitter = content->gameObject()->AddComponent<UI::ContentSizeFitter>();
    fitter->SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = stripRt->gameObject()->AddComponent<UI::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* numbersScroll = stripRt->gameObject()->AddComponent<NumbersScroll>();
    numbersScroll->canvasScaler = deviceScaler;
    // The template is parented to the panel and not to `content`, which keeps it out of the row
    // that the layout group arranges.
    numbersScroll->paletteColorTemplate = MakePaletteTemplate(bottom);
    numbersScroll->colorProgressTemplate = barTemplate;
    numbersScroll->progressesParent = progresses;
    ui->numbersScroll = numbersScroll;
    manager->uiManager = ui;

    // Number move: "Move number [from] to [to]".
    GameObject* swapGo = GameObject::CreateWith<UI::RectTransform>("NumbersSwapManager", bottom);
    auto* swapRt = static_cast<UI::RectTransform*>(swapGo->transform());
    // Both edit rows stretch across the panel and are placed from its bottom edge: this one covers
    // 140 to 250 and the colour row 25 to 135, which leaves 5 units between them.
    swapRt->SetAnchors({0, 0}, {1, 0});
    swapRt->SetPivot({0.5f, 0});
    swapRt->SetSizeDelta({0, 110});
    swapRt->SetAnchoredPosition({0, 140});
    auto* swap = swapGo->AddComponent<NumbersSwapManager>();
    Label(Common::Rect("Label", swapRt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {200, 96}), "Move", 38,
          theme.textMuted, UI::TextAnchor::MiddleLeft);
    swap->from = NumberField("From", swapRt, {0, 0.5f}, {370, 0}, "1");
    Label(Common::Rect("ToLabel", swapRt, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {565, 0}, {80, 96}), "to", 38,
          theme.textMuted);
    swap->to = NumberField("To", swapRt, {0, 0.5f}, {760, 0}, "1");
    Ref<NumbersSwapManager> s(swap);
    MakeButton("SwapButton", swapRt, {1, 0.5f}, {-110, 0}, {170, 90}, "Move", theme.accent, theme.onAccent)
        ->onClick.Subscribe([s] {
            if (s) s->OnSwapButtonClick();
        });
    manager->swapManager = swap;

    // Number colour: "Dark number [n]".
    GameObject* changeGo = GameObject::CreateWith<UI::RectTransform>("ChangePaletteColorManager", bottom);
    auto* changeRt = static_cast<UI::RectTransform*>(changeGo->transform());
    changeRt->SetAnchors({0, 0}, {1, 0});
    changeRt->SetPivot({0.5f, 0});
    changeRt->SetSizeDelta({0, 110});
    changeRt->SetAnchoredPosition({0, 25});
    auto* change = changeGo->AddComponent<ChangePaletteColorManager>();
    Label(Common::Rect("Label", changeRt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {300, 96}), "Dark/light", 38,
          theme.textMuted, UI::TextAnchor::MiddleLeft);
    // Placed at the same x as the "From" field, so the two rows line up.
    change->idTmp = NumberField("IdTmp", changeRt, {0, 0.5f}, {370, 0}, "1");
    Ref<ChangePaletteColorManager> c(change);
    MakeButton("ChangeColorButton", changeRt, {1, 0.5f}, {-110, 0}, {170, 90}, "Switch", theme.accent, theme.onAccent)
        ->onClick.Subscribe([c] {
            if (c) c->OnChangeColorButtonClick();
        });
    manager->changeManager = change;

    // This object is active from the start, unlike the managers: LateUpdate returns early while
    // the manager or the camera is not set.
    auto* fit = GameObject::Create("AuthoringCameraFit")->AddComponent<AuthoringCameraFit>();
    fit->manager = manager;
    fit->camera = touchCamera->cam;
    fit->topPanel = top;
    fit->bottomPanel = bottom;

    // Leaving the picture.
    GameObject::Create("StudioBackKey")->AddComponent<StudioBackKey>();
    // The scene's backdrop, out of the preview's layers.
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->SetLayer(LabelLayer);
    // Far behind the background at 2, and scaled up so that its edges stay out of view around the
    // picture.
    backdrop->transform()->SetPosition({0, 0, 20});
    backdrop->transform()->SetLocalScale({400, 400, 1});
    MeshRenderer* backdropQuad = AddQuad(backdrop, Color(0.93f, 0.93f, 0.95f, 1.0f));
    // The surround manager gets the quad's shared material, not a copy, so a change it makes there
    // shows on the backdrop.
    surround->backMaterial = backdropQuad->sharedMaterial();

    // Must stay the last step: from here the manager can start, and it finds every field assigned
    // above already filled.
    rootGo->SetActive(true);
}

}  // namespace Tintora::Scenes
