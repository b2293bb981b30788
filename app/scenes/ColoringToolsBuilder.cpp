/*
 * Builds the canvas of the colouring screen: top bar, tool strip, palette area, eyedropper loupe,
 * colour-wheel dialog, load-error dialog and debug tab. Small helpers make shapes and buttons,
 * larger ones make one dialog each, and BuildColoringTools calls them and then connects clicks,
 * engine, camera and controller. Clicks go through callbacks that hold a Ref and check it first,
 * so one that arrives after its target is gone does nothing. Sibling order is drawing order, so
 * the sequence of creation matters. The returned struct carries the parts that other builders
 * attach to.
 */
#include "app/scenes/ColoringToolsBuilder.hpp"

#include <memory>
#include <string>

#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Panels/BackButton.hpp"
#include "app/coloring/Panels/BottomPanelManager.hpp"
#include "app/coloring/Panels/ColoringDebugManager.hpp"
#include "app/coloring/Panels/DebugButton.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/Panels/ModeTab.hpp"
#include "app/coloring/Panels/MusicButton.hpp"
#include "app/coloring/Panels/PaletteScrollOffset.hpp"
#include "app/coloring/Panels/PictureLoadErrorDialog.hpp"
#include "app/coloring/Panels/ToolsRectOffset.hpp"
#include "app/coloring/Tools/ColorCircle.hpp"
#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/ColorSelector.hpp"
#include "app/coloring/Tools/ColorSelectorDialog.hpp"
#include "app/coloring/Tools/ColorSelectorManager.hpp"
#include "app/coloring/Tools/ColorSlider.hpp"
#include "app/coloring/Tools/Pipette.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "app/coloring/Tools/PipetteSelector.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Common::UiTheme;

namespace Tintora::Scenes {

namespace {

// Laid out for the default portrait window; the canvas scales from it.
constexpr float kRefWidth = 540.0f;
constexpr float kRefHeight = 960.0f;
constexpr float kTopBarHeight = 76.0f;
constexpr float kToolStripHeight = 74.0f;
// The palette is laid out for a canvas twice as wide and drawn at half size.
constexpr float kPaletteScale = 0.5f;
// Halved by the scale, this covers 540 by 250 canvas units, which is exactly the reference width.
// Changing the width or the scale alone breaks that fit.
constexpr Engine::Vector2 kPaletteSize{1080.0f, 500.0f};
constexpr float kPaletteHeight = kPaletteSize.y * kPaletteScale;
// 74 for the strip plus 250 for the palette gives 324; the colour-wheel card is also placed from
// this sum, so it moves along when either part grows.
constexpr float kBottomPanelHeight = kToolStripHeight + kPaletteHeight;
constexpr float kRoundButton = 52.0f;
constexpr float kToolButton = 50.0f;

// The name comes without folder or extension: "back" becomes the assets folder followed by
// /ui/coloring/back.png.
std::string Icon(const char* name) { return Utils::Pathes::AssetsFolder() + "/ui/coloring/" + name + ".png"; }

std::shared_ptr<Sprite> IconSprite(const char* name) { return UI::Image::LoadSprite(Icon(name)); }

using Common::Centered;
using Common::Rect;
using Common::Stretch;

// The sprite may be null, which the backdrop and the panel's fill use for a plain coloured
// rectangle. Pass `sliced` for rounded sprites that are stretched, so that their corners keep
// their shape.
UI::Image* AddImage(UI::RectTransform* rt, std::shared_ptr<Sprite> sprite, Color color, bool sliced = false) {
    auto* image = rt->gameObject()->AddComponent<UI::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    if (sliced) image->SetType(UI::Image::Type::Sliced);
    return image;
}

// Call it before adding the visible surface to the same parent; a shadow added later would be
// drawn over that surface.
void AddShadow(Transform* parent, Vector2 size, float radius, Vector2 offset = {0, -3}) {
    Common::SoftShadow(parent, size, radius, offset, 0.6f);
}

// A round button: a surface disc with a shadow and an icon on it.
UI::Button* RoundButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float diameter,
                        const char* icon, Color surface, bool shadow = true) {
    // The button component sits on this outer rect, with the shadow, then "Disc", then "Icon"
    // inside the disc. The music button is later searched by the path "Disc/Icon", so these names
    // are part of the contract.
    UI::RectTransform* rt = Centered(name, parent, anchor, position, {diameter, diameter});
    if (shadow) AddShadow(rt, {diameter, diameter}, diameter * 0.5f);
    UI::RectTransform* discRt = Stretch("Disc", rt);
    UI::Image* disc = Common::RoundedImage(discRt, diameter * 0.5f, surface);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = disc;
    button->colors = Common::Tints(surface);
    if (icon) {
        UI::RectTransform* irt = Stretch("Icon", discRt);
        // The inset scales with the button: a diameter of 52 gives 11.44 on each side and an icon
        // of about 29, a diameter of 50 gives 11 and an icon of 28.
        const float inset = diameter * 0.22f;
        irt->SetOffsetMin({inset, inset});
        irt->SetOffsetMax({-inset, -inset});
        UI::Image* image = AddImage(irt, IconSprite(icon), Color::white());
        // The disc stays the surface that receives touches, so the whole circle reacts and not
        // just the icon's rectangle.
        image->raycastTarget = false;
        // Without a shadow the tint moves from the disc to the icon. The disc then keeps its
        // surface colour in every state, and a disabled button shows its icon at 28 percent
        // opacity.
        if (!shadow) {
            // Flat tool buttons: the icon shows the state, so a disabled one reads as such.
            button->targetGraphic = image;
            button->colors = Common::Tints(Color::white());
            button->colors.pressedColor = Color(0.55f, 0.55f, 0.55f, 1.0f);
            button->colors.disabledColor = Color(1, 1, 1, 0.28f);
        }
    }
    return button;
}

UI::Slider* MakeSlider(const char* name, Transform* parent, Vector2 position, Vector2 size, Color start,
                       UI::Image*& background) {
    // The pivot is at the left edge and half the height, so `position` gives the middle of the
    // track measured from the parent's top left corner, with y negative going down.
    UI::RectTransform* rt = Rect(name, parent, {0, 1}, {0, 1}, {0, 0.5f}, position, size);
    background = AddImage(rt, UiTheme::RoundedSprite(size.y * 0.5f), Color::white(), true);
    // Each slider gets its own ramp material, because the two tracks start from different colours:
    // white for saturation and black for value.
    background->SetMaterial(SwatchMaterial::CreateRamp(start));
    // The handle shows the hue inside a white ring; the slider stretches it to the area's height.
    const float knob = size.y + 10;
    // The area is narrower than the track so the knob stays near its ends. With a height of 26 the
    // knob is 36 and each inset is 14, so at either end the knob sticks out 4 units past the
    // track.
    UI::RectTransform* area = Stretch("HandleSlideArea", rt);
    area->SetOffsetMin({knob * 0.5f - 4, 0});
    area->SetOffsetMax({-knob * 0.5f + 4, 0});
    // The height here is an addition to the stretched area, not a full size: 36 - 26 = 10, which
    // on an area 26 high gives a round knob of 36.
    UI::RectTransform* handle = Centered("Handle", area, {0, 0.5f}, {0, 0}, {knob, knob - size.y});
    AddImage(handle, IconSprite("circle"), Color::white());
    UI::RectTransform* ring = Stretch("Ring", handle);
    ring->SetOffsetMin({-2, -2});
    ring->SetOffsetMax({2, 2});
    AddImage(ring, IconSprite("ring"), Color::white())->raycastTarget = false;
    auto* slider = rt->gameObject()->AddComponent<UI::Slider>();
    slider->handleRect = handle;
    slider->targetGraphic = background;
    // Starts at full value without raising the change event, since the slider's listeners and its
    // manager are not wired at this point.
    slider->SetValueWithoutNotify(1.0f);
    return slider;
}

// The dimming backdrop of a dialog; a tap on it runs `onTap` when given.
UI::Image* Backdrop(Transform* parent) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Stretch("Back", parent);
    Color c = theme.backdrop;
    // Starts fully transparent and keeps only the theme's colour; the dialogs receive the image as
    // backImage and are what brings it into view.
    c.a = 0.0f;
    return AddImage(rt, nullptr, c);
}

UI::RectTransform* Card(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                        Vector2 size) {
    const UiTheme& theme = UiTheme::Get();
    // The holder is returned rather than the surface. Content added to it comes after the shadow
    // and "Surface" in sibling order and so is drawn on top of both.
    UI::RectTransform* holder = Rect(name, parent, anchor, anchor, pivot, position, size);
    AddShadow(holder, size, theme.cardRadius, {0, -4});
    UI::RectTransform* rt = Stretch("Surface", holder);
    Common::RoundedImage(rt, theme.cardRadius, theme.surface);
    return holder;
}

UI::Button* PillButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Centered(name, parent, anchor, position, size);
    // A radius of half the height makes both ends full semicircles, so a pill 52 high is rounded
    // by 26.
    UI::Image* image = Common::RoundedImage(rt, size.y * 0.5f, theme.accent);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = image;
    button->colors = Common::Tints(theme.accent);
    return button;
}

void BuildLoupe(UI::RectTransform* canvasRt, PipetteManager* pipetteManager, BottomPanelManager* bottom,
                GeneralUiManager* ui) {
    // Pivot on the stem's tip, so the loupe points at the spot 50 pixels above the finger.
    UI::RectTransform* rt = Rect("PipetteSelector", canvasRt, {0, 0}, {0, 0}, {0.5f, 0.18f}, {0, 0}, {104, 130});
    AddImage(rt, IconSprite("loupe"), Color::white())->raycastTarget = false;
    // Anchored at the same 0.18 as the loupe's pivot, so the offset counts from the tip: the
    // swatch's centre lies 58.5 units straight above the point being sampled.
    UI::RectTransform* swatch =
        Rect("ColorImage", rt, {0.5f, 0.18f}, {0.5f, 0.18f}, {0.5f, 0.5f}, {0, 58.5f}, {73, 73});
    UI::Image* color = AddImage(swatch, IconSprite("circle"), Color::white());
    // A material of its own lets this swatch show the sampled colour without changing the badges
    // on the tool buttons, which are also drawn with swatch materials.
    color->SetMaterial(SwatchMaterial::Create());
    // Neither loupe image takes touches; otherwise the loupe could catch the finger that is
    // dragging it.
    color->raycastTarget = false;
    auto* selector = rt->gameObject()->AddComponent<PipetteSelector>();
    selector->pipetteManager = pipetteManager;
    selector->colorImage = color;
    selector->bottomPanelManager = bottom;
    selector->uiManager = ui;
    // The link runs both ways: the selector reports to the manager, and the camera's eyedropper
    // check further down reaches the selector through the manager.
    pipetteManager->pipetteSelector = selector;
    rt->gameObject()->SetActive(false);
}

// A tool button of the strip whose badge shows the tool's colour.
template <class Tool>
Tool* ToolButton(const char* name, Transform* parent, Vector2 position, UI::Button*& button) {
    // Tool can be any component that has pipetteColorMask and pipetteColor; a type lacking either
    // one fails to compile. The button comes back through the reference parameter, the tool
    // through the return value.
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Centered(name, parent, {0.5f, 0.5f}, position, {kToolButton, kToolButton});
    UI::Image* disc = Common::RoundedImage(rt, kToolButton * 0.5f, theme.background);
    button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = disc;
    button->colors = Common::Tints(theme.background);
    auto* tool = rt->gameObject()->AddComponent<Tool>();
    // The badge is centred 6 units in from the top right corner. Its white disc of 22 under a
    // coloured one of 16 leaves a rim of 3, which keeps the colour readable against the button.
    UI::RectTransform* mask = Rect("PipetteColorMask", rt, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {22, 22});
    AddImage(mask, IconSprite("circle"), Color::white())->raycastTarget = false;
    UI::RectTransform* inner = Centered("PipetteColor", mask, {0.5f, 0.5f}, {0, 0}, {16, 16});
    UI::Image* color = AddImage(inner, IconSprite("circle"), Color::white());
    color->SetMaterial(SwatchMaterial::Create());
    color->raycastTarget = false;
    tool->pipetteColorMask = mask->gameObject();
    tool->pipetteColor = color;
    // No colour has been picked with the tool yet, so the badge stays hidden; the tool holds the
    // object and can show it later.
    mask->gameObject()->SetActive(false);
    return tool;
}

ColorSelectorDialog* BuildColorWheel(UI::RectTransform* canvasRt, Core::DeviceCanvasScaler* scaler,
                                     ColorSelector* selector, ColorSelectorManager*& selectorManager) {
    const UiTheme& theme = UiTheme::Get();
    // The root covers the whole canvas, so the backdrop catches taps outside the card, and
    // switching this one object on or off shows or hides the entire dialog.
    UI::RectTransform* root = Stretch("ColorSelectorDialog", canvasRt);
    UI::Image* back = Backdrop(root);
    auto* backButton = back->gameObject()->AddComponent<UI::Button>();
    // No tint: the backdrop keeps its fade.
    backButton->colors.highlightedColor = backButton->colors.pressedColor = Color::white();

    // 540 - 32 gives a card 508 wide with 16 units free on each side. Its lower edge sits at 324 +
    // 14 = 338, just clear of the bottom panel, so the palette stays visible.
    const Vector2 size{kRefWidth - 32, 300};
    UI::RectTransform* card = Card("Card", root, {0.5f, 0}, {0.5f, 0}, {0, kBottomPanelHeight + 14}, size);
    // Taps on the card do not reach the backdrop behind it.
    card->gameObject()->AddComponent<UI::Image>()->SetColor(Color::clear());

    // The wheel.
    const float wheelSize = 250;
    UI::RectTransform* wheel =
        Centered("ColorCircle", card, {0, 0.5f}, {24 + wheelSize * 0.5f, 0}, {wheelSize, wheelSize});
    // The texture is generated at 512 pixels for a wheel of 250 units, which leaves detail for
    // screens where a canvas unit covers about two pixels.
    auto wheelTexture = ColorCircle::MakeWheelTexture(512);
    AddImage(wheel, Sprite::Create(wheelTexture, {0, 0, 512, 512}), Color::white());
    auto* circle = wheel->gameObject()->AddComponent<ColorCircle>();
    UI::RectTransform* knob = Centered("Knob", wheel, {0.5f, 0.5f}, {0, 0}, {34, 34});
    AddShadow(knob, {34, 34}, 17, {0, -2});
    // The knob lies on top of the wheel, so it must let touches through; otherwise a drag that
    // starts on the knob would not reach the wheel beneath.
    Common::RoundedImage(knob, 17, Color::white())->raycastTarget = false;
    UI::RectTransform* knobColor = Centered("KnobColor", knob, {0.5f, 0.5f}, {0, 0}, {24, 24});
    UI::Image* knobImage = Common::RoundedImage(knobColor, 12, Color::white());
    knobImage->raycastTarget = false;
    circle->colorImage = knobImage;
    // This member, named like its type, takes the outer knob, so moving it carries the shadow and
    // the inner colour dot along.
    circle->RectTransform = knob;

    // The mixed colour, the sliders and the add button on the right.
    const float x0 = 24 + wheelSize + 24;
    // The column takes what the wheel leaves: it starts at 24 + 250 + 24 = 298, and 508 - 298 - 24
    // makes it 186 wide. A larger wheel narrows the sliders and the button by the same amount.
    const float columnWidth = size.x - x0 - 24;
    UI::RectTransform* swatchHolder =
        Rect("FinalColorHolder", card, {0, 1}, {0, 1}, {0, 1}, {x0, -24}, {columnWidth, 64});
    UI::RectTransform* swatchRt = Rect("FinalColor", swatchHolder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UI::Image* finalColor = Common::RoundedImage(swatchRt, 20, Color::white());
    finalColor->raycastTarget = false;

    // MakeSlider fills these with the track images, which the ColorSlider components need
    // afterwards to show the current colour ramp.
    UI::Image* satBack = nullptr;
    UI::Image* valBack = nullptr;
    // Heights are chosen to stack without overlap in a card 300 high: the swatch ends at 88 from
    // the top, the sliders span 109 to 135 and 163 to 189, and the button starts at 224.
    UI::Slider* sat = MakeSlider("SaturationSlider", card, {x0, -122}, {columnWidth, 26}, Color::white(), satBack);
    UI::Slider* val = MakeSlider("ValueSlider", card, {x0, -176}, {columnWidth, 26}, Color::black(), valBack);

    UI::Button* add = PillButton("AddColorButton", card, {0, 0}, {x0 + columnWidth * 0.5f, 24 + 26}, {columnWidth, 52});
    UI::RectTransform* plus = Centered("Icon", add->transform(), {0.5f, 0.5f}, {0, 0}, {30, 30});
    AddImage(plus, IconSprite("add_light"), theme.onAccent)->raycastTarget = false;

    auto* manager = card->gameObject()->AddComponent<ColorCircleManager>();
    manager->canvasScaler = scaler;
    manager->circle = circle;
    manager->finalColor = finalColor;
    // The circle and the manager point at each other, so a move on the wheel can reach the manager
    // and the manager can read or place the knob.
    circle->manager = manager;
    // The same steps for both sliders; only the type tells the manager's two sliders apart. The
    // lambda captures by reference, which is fine because it is used only inside this function.
    auto makeSlider = [&](UI::Slider* s, UI::Image* bg, ColorSlider::Type type) {
        auto* cs = s->gameObject()->AddComponent<ColorSlider>();
        cs->ColorPicker = manager;
        cs->type = type;
        cs->slider = s;
        cs->background = bg;
        return cs;
    };
    manager->saturationSlider = makeSlider(sat, satBack, ColorSlider::Type::Saturation);
    manager->valueSlider = makeSlider(val, valBack, ColorSlider::Type::Value);

    // Assigned through the reference parameter, so the caller gets the manager as well as the
    // dialog and can pass it to the free-mode engine.
    selectorManager = root->gameObject()->AddComponent<ColorSelectorManager>();
    selectorManager->circleManager = manager;
    selectorManager->colorSelector = selector;

    auto* dialog = root->gameObject()->AddComponent<ColorSelectorDialog>();
    dialog->backImage = back;
    dialog->selectorManager = selectorManager;
    Ref<ColorSelectorDialog> ref(dialog);
    backButton->onClick.Subscribe([ref] {
        if (ColorSelectorDialog* d = ref.get()) d->CloseDialog();
    });
    add->onClick.Subscribe([ref] {
        if (ColorSelectorDialog* d = ref.get()) d->OnAddClick();
    });
    // Hidden only after the components are attached and wired, so the first time it is shown all
    // its references are in place.
    root->gameObject()->SetActive(false);
    return dialog;
}

// A development aid kept out of the user's way: a tab at the left edge that slides a panel in,
// with one button that alternates two test pictures in the same screen. Built switched off.
void BuildDebugPanel(UI::RectTransform* canvasRt, GeneralColoringManager* manager) {
    const UiTheme& theme = UiTheme::Get();
    constexpr Vector2 kPanel{220.0f, 120.0f};
    UI::RectTransform* slide = Rect("DebugButton", canvasRt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 88});
    auto* tab = slide->gameObject()->AddComponent<DebugButton>();
    UI::Image* tabImage = Common::RoundedImage(Stretch("Tab", slide), 22, theme.surface);
    auto* tabButton = slide->gameObject()->AddComponent<UI::Button>();
    tabButton->targetGraphic = tabImage;
    tabButton->colors = Common::Tints(theme.surface);
    // With its right edge pinned to the tab's left edge, which is the screen's edge, the panel
    // spans -220 to 0 and starts entirely outside the view.
    UI::RectTransform* panel = Rect("DebugPanel", slide, {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, kPanel);
    Common::RoundedImage(panel, 22, theme.surface);
    tab->debugPanel = panel;
    UI::Button* next = PillButton("NextTestPicture", panel, {0.5f, 0.5f}, {0, 0}, {kPanel.x - 32, 64});
    Common::Label(Stretch("Label", next->transform()), "1 / 87", theme.bodySize, theme.onAccent,
                  UI::TextAnchor::MiddleCenter);
    auto* debug = panel->gameObject()->AddComponent<ColoringDebugManager>();
    debug->generalColoringManager = manager;
    // Taken once, at build time: the controller must already have its items when this runs, and a
    // catalogue assigned to it later does not arrive here.
    if (manager) debug->data = manager->items;
    Ref<DebugButton> tabRef(tab);
    tabButton->onClick.Subscribe([tabRef] {
        if (DebugButton* b = tabRef.get()) b->OnClick();
    });
    Ref<ColoringDebugManager> debugRef(debug);
    next->onClick.Subscribe([debugRef] {
        if (ColoringDebugManager* d = debugRef.get()) d->StartNewPic();
    });
    // The tab is the panel's parent, so this one call also hides the panel and its button.
    slide->gameObject()->SetActive(false);
}

PictureLoadErrorDialog* BuildLoadErrorDialog(UI::RectTransform* canvasRt) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* root = Stretch("PictureLoadErrorDialog", canvasRt);
    UI::Image* back = Backdrop(root);
    // This backdrop has no button: a tap beside the card is swallowed rather than closing the
    // message, and the button remains the way out.
    back->raycastTarget = true;
    // Room for a title of two lines in the longer languages.
    UI::RectTransform* card = Card("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 310});
    // The width is a difference from the card's: 440 - 56 leaves 384. The title runs from 26 to
    // 102 below the top edge and the message starts at 106, so a taller title needs the message
    // moved down.
    UI::RectTransform* title = Rect("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-56, 76});
    auto* titleText = Common::Label(title, "", theme.titleSize, theme.text, UI::TextAnchor::MiddleCenter);
    UI::RectTransform* message = Rect("Message", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -106}, {-64, 80});
    auto* messageText = Common::Label(message, "", theme.bodySize, theme.textMuted, UI::TextAnchor::MiddleCenter);
    // Half the button's height is added because the rect is placed by its centre; the gap below
    // the button is then 28 whatever height the theme uses.
    UI::Button* button =
        PillButton("BackToMenuButton", card, {0.5f, 0}, {0, 28 + theme.buttonHeight * 0.5f}, {240, theme.buttonHeight});
    UI::RectTransform* label = Stretch("Text", button->transform());
    auto* buttonText = Common::Label(label, "", theme.buttonTextSize, theme.onAccent, UI::TextAnchor::MiddleCenter);
    auto* dialog = root->gameObject()->AddComponent<PictureLoadErrorDialog>();
    dialog->backImage = back;
    dialog->titleText = titleText;
    dialog->messageText = messageText;
    dialog->buttonText = buttonText;
    Ref<PictureLoadErrorDialog> ref(dialog);
    button->onClick.Subscribe([ref] {
        if (PictureLoadErrorDialog* d = ref.get()) d->OnBackToMenuClick();
    });
    root->gameObject()->SetActive(false);
    return dialog;
}

}  // namespace

ColoringTools BuildColoringTools(GeneralColoringManager* manager, ColoringFreeModeManager* freeMode,
                                 Configs::GameConfig* gameConfig) {
    const UiTheme& theme = UiTheme::Get();
    ColoringTools out;
    // The app object's settings and managers, when the screen has one.
    GameManager* app = GameManager::Instance.get();
    // A configuration passed in wins over the app object's. With neither, the pointer stays null,
    // and the code below checks it before it is dereferenced.
    if (!gameConfig && app) gameConfig = app->config.get();

    // Created with a RectTransform from the start, which is what makes the static_cast of its
    // transform below valid.
    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<UI::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasGo->AddComponent<UI::CanvasScaler>();
    scaler->referenceResolution = {kRefWidth, kRefHeight};
    auto* deviceScaler = canvasGo->AddComponent<Core::DeviceCanvasScaler>();
    deviceScaler->gameConfig = gameConfig;
    auto* canvasRt = static_cast<UI::RectTransform*>(canvasGo->transform());

    auto* ui = canvasGo->AddComponent<GeneralUiManager>();
    ui->canvas = canvas;
    ui->canvasScaler = deviceScaler;
    out.uiManager = ui;

    // Free-mode layer: everything the user colours with, shown and hidden as one.
    UI::RectTransform* freeLayer = Stretch("FreeModeUi", canvasRt);
    // The group covers only what lies under this layer. The loupe and the dialogs are attached to
    // the canvas itself, so fading or blocking the free-mode layer does not touch them.
    auto* group = freeLayer->gameObject()->AddComponent<UI::CanvasGroup>();
    auto* freeUi = freeLayer->gameObject()->AddComponent<FreeModeUiManager>();
    freeUi->canvasScaler = deviceScaler;
    freeUi->canvasGroup = group;
    ui->freeModeUi = freeUi;
    out.freeModeUi = freeUi;

    // Top bar.
    UI::RectTransform* top = Rect("TopPanel", freeLayer, {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, kTopBarHeight});
    top->gameObject()->AddComponent<ToolsRectOffset>()->canvas = canvas;
    {
        // One colouring mode is offered, so its tab stays switched off.
        UI::RectTransform* tabRt = Centered("ModeTab", top, {0.5f, 0.5f}, {0, 0}, {120, 44});
        auto* modeTab = tabRt->gameObject()->AddComponent<ModeTab>();
        modeTab->canvas = canvas;
        modeTab->rectTransform = tabRt;
        modeTab->image = Common::RoundedImage(tabRt, 22, theme.surface);
        modeTab->button = tabRt->gameObject()->AddComponent<UI::Button>();
        modeTab->button->targetGraphic = modeTab->image.get();
        tabRt->gameObject()->SetActive(false);
    }
    ui->topPanel = top;
    // 20 units of margin plus the radius of 26 gives a centre at 46. The right-hand buttons follow
    // in steps of 64, which leaves gaps of 12 between circles of 52.
    const float edge = 20 + kRoundButton * 0.5f;
    UI::Button* back = RoundButton("BackButton", top, {0, 0.5f}, {edge, 0}, kRoundButton, "back", theme.surface);
    UI::Button* done = RoundButton("DoneButton", top, {1, 0.5f}, {-edge, 0}, kRoundButton, "done_light", theme.accent);
    UI::Button* refresh =
        RoundButton("RefreshButton", top, {1, 0.5f}, {-edge - 64, 0}, kRoundButton, "refresh", theme.surface);
    UI::Button* music =
        RoundButton("MusicButton", top, {1, 0.5f}, {-edge - 128, 0}, kRoundButton, "music_on", theme.surface);

    // Bottom panel: the tool strip, then the palette.
    UI::RectTransform* bottom =
        Rect("BottomPanel", freeLayer, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBottomPanelHeight});
    {
        // Under the panel's rounded corners the view ends: the corners show the screen's
        // background there, not what lies outside the camera's viewport.
        Color screenBack(0.93f, 0.93f, 0.95f, 1.0f);
        // A missing controller, touch camera or camera leaves the default grey. Otherwise the
        // colour is copied once here, so the camera must have its background before the tools are
        // built.
        if (CustomTouchCamera* cam = manager ? manager->touchCamera.get() : nullptr)
            if (Camera* c = cam->cam.get()) screenBack = c->backgroundColor;
        // Must be the panel's first child: the shadow and the rounded surface are then drawn over
        // it, and it shows only where their corners leave it free.
        UI::RectTransform* fill = Rect("ScreenBack", bottom, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        AddImage(fill, nullptr, screenBack)->raycastTarget = false;
        UI::RectTransform* shadow = Rect("Shadow", bottom, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The shadow reaches past the surface by its softness at the sides, by 0.6 of that at the
        // top, and at the bottom by the corner radius too, because the surface itself is extended
        // downwards by that radius.
        const float soft = theme.shadowSoftness;
        shadow->SetOffsetMin({-soft, -theme.cardRadius - soft});
        shadow->SetOffsetMax({soft, soft * 0.6f});
        AddImage(shadow, UiTheme::RoundedSprite(theme.cardRadius + soft, soft), theme.shadow, true)->raycastTarget =
            false;
        // The lower corners go below the screen's edge.
        UI::RectTransform* surface = Rect("Surface", bottom, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        surface->SetOffsetMin({0, -theme.cardRadius});
        Common::RoundedImage(surface, theme.cardRadius, theme.surface);
    }
    auto* paletteOffset = bottom->gameObject()->AddComponent<PaletteScrollOffset>();
    paletteOffset->canvas = canvas;
    paletteOffset->gameConfig = gameConfig;
    ui->bottomPanel = bottom;

    UI::RectTransform* strip = Rect("ToolsPanel", bottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kToolStripHeight});
    // The centre at 46 suits buttons of 50 as well and leaves 21 units to the edge; redo is 62
    // further on, so 12 units separate the two.
    UI::Button* undo =
        RoundButton("UndoButton", strip, {0, 0.5f}, {edge, 0}, kToolButton, "undo", theme.background, false);
    UI::Button* redo =
        RoundButton("RedoButton", strip, {0, 0.5f}, {edge + 62, 0}, kToolButton, "redo", theme.background, false);
    UI::Button* pipetteButton = nullptr;
    UI::Button* wheelButton = nullptr;
    // Centres at -31 and 31 give the same 12-unit gap as undo and redo. The right button ends 6
    // units inside this rect, and with the offset of 15 the outer margin is 21, mirroring the left
    // side.
    UI::RectTransform* toolsCentre =
        Rect("Tools", strip, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-15, 0}, {124, kToolButton});
    auto* pipette = ToolButton<Pipette>("PipetteButton", toolsCentre, {-31, 0}, pipetteButton);
    {
        UI::RectTransform* icon = Stretch("Icon", pipette->transform());
        // 50 - 2 * 11 leaves an icon of 28, the same size RoundButton gives the undo and redo
        // icons beside it.
        icon->SetOffsetMin({11, 11});
        icon->SetOffsetMax({-11, -11});
        AddImage(icon, IconSprite("pipette"), Color::white())->raycastTarget = false;
        // The icon is created after the badge and would cover it; moving it to the first place
        // puts the badge back on top.
        icon->SetSiblingIndex(0);
    }
    auto* selector = ToolButton<ColorSelector>("ColorSelectorButton", toolsCentre, {31, 0}, wheelButton);
    {
        UI::RectTransform* icon = Stretch("Icon", selector->transform());
        icon->SetOffsetMin({9, 9});
        icon->SetOffsetMax({-9, -9});
        AddImage(icon, Sprite::Create(ColorCircle::MakeWheelTexture(96), {0, 0, 96, 96}), Color::white())
            ->raycastTarget = false;
        icon->SetSiblingIndex(0);
    }
    pipette->freeModeManager = freeMode;
    selector->freeModeManager = freeMode;

    UI::RectTransform* paletteArea =
        Rect("PaletteArea", bottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kToolStripHeight}, {0, kPaletteHeight});
    // The pivot at the top centre is the fixed point of the scaling, so the halved palette stays
    // flush with the area's top edge and centred across it.
    UI::RectTransform* paletteRoot =
        Rect("PaletteRoot", paletteArea, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, kPaletteSize);
    paletteRoot->SetLocalScale({kPaletteScale, kPaletteScale, 1});
    // Only the parent is prepared here; the palette itself is built by the caller, in unscaled
    // units of 1080 by 500.
    out.paletteParent = paletteRoot;

    // Zoom-out, floating above the panel's right end; shown once the picture is zoomed in.
    UI::Button* zoomOut = RoundButton("ZoomOutButton", bottom, {1, 1}, {-edge, kRoundButton * 0.5f + 14}, kRoundButton,
                                      "zoom_out", theme.surface);
    ui->zoomOutButton = zoomOut;
    // Its centre is 26 + 14 = 40 units above the panel's top edge, so the round button clears the
    // panel by 14 and moves with it.
    zoomOut->gameObject()->SetActive(false);

    // Added once all these buttons exist. It gets their rects rather than the buttons, which means
    // positions and areas are available to it without going through click handling.
    auto* bottomManager = bottom->gameObject()->AddComponent<BottomPanelManager>();
    bottomManager->pipetteButton = static_cast<UI::RectTransform*>(pipetteButton->transform());
    bottomManager->zoomOutButton = static_cast<UI::RectTransform*>(zoomOut->transform());
    bottomManager->undoButton = static_cast<UI::RectTransform*>(undo->transform());
    bottomManager->doneButton = static_cast<UI::RectTransform*>(done->transform());
    bottomManager->eraseButton = static_cast<UI::RectTransform*>(refresh->transform());
    bottomManager->backButton = static_cast<UI::RectTransform*>(back->transform());
    freeUi->bottomPanelManager = bottomManager;
    freeUi->undo = undo;
    freeUi->redo = redo;
    out.bottomPanelManager = bottomManager;

    // The eyedropper.
    auto* pipetteManager = canvasGo->AddComponent<PipetteManager>();
    // Must be set up before BuildLoupe, which stores the manager in the selector and writes the
    // selector back into the manager.
    pipetteManager->pipette = pipette;
    out.pipetteManager = pipetteManager;
    BuildLoupe(canvasRt, pipetteManager, bottomManager, ui);

    // The colour wheel.
    ColorSelectorManager* selectorManager = nullptr;
    // Created after the free-mode layer and the loupe, so the open dialog is drawn over both of
    // them.
    ColorSelectorDialog* wheelDialog = BuildColorWheel(canvasRt, deviceScaler, selector, selectorManager);
    out.selectorManager = selectorManager;

    // Buttons to what they do.
    auto* backComponent = back->gameObject()->AddComponent<BackButton>();
    backComponent->coloringManager = manager;
    out.backButton = backComponent;
    // Stores the address of a member, not a copy: the configuration has to live as long as the
    // button does.
    if (gameConfig) backComponent->scenesConfig = &gameConfig->scenesConfig;
    // The app object is looked up at the time of the call, not at build time. If it or its ads
    // manager is absent the answer is false, and no interstitial is offered.
    backComponent->canShowInterstitial = [] {
        GameManager* a = GameManager::Instance.get();
        Core::AdsManager* ads = a ? a->adsManager() : nullptr;
        return ads && ads->CanShowInterstitialAd();
    };
    // The continuation must run even when there is no ads manager, or leaving the screen would
    // stall waiting for an ad to close. It is checked first because calling an empty std::function
    // throws.
    backComponent->showInterstitial = [](std::function<void()> onClosed) {
        GameManager* a = GameManager::Instance.get();
        if (Core::AdsManager* ads = a ? a->adsManager() : nullptr)
            ads->ShowInterstitial(std::move(onClosed));
        else if (onClosed)
            onClosed();
    };
    GameObject* musicGo = music->gameObject();
    // Its references first: it reads the music setting when it wakes.
    musicGo->SetActive(false);
    auto* musicButton = musicGo->AddComponent<MusicButton>();
    // Played without an app object, the button keeps its default links and still gets both sprites
    // below.
    if (app) {
        musicButton->musicManager = app->musicManager.get();
        musicButton->audioConfig = app->audioConfig.get();
    }
    musicButton->activeSprite = IconSprite("music_on");
    musicButton->inactiveSprite = IconSprite("music_off");
    // Relies on the child names given by RoundButton; renaming "Disc" or "Icon" there breaks this
    // lookup, whose result is used without a check.
    musicButton->_mainImage = music->transform()->Find("Disc/Icon")->gameObject()->GetComponent<UI::Image>();
    musicGo->SetActive(true);

    // Lambdas capture Refs instead of raw pointers because buttons and targets can be destroyed in
    // any order. If `freeMode` is null, the clicks that go to the engine do nothing.
    Ref<ColoringFreeModeManager> engine(freeMode);
    Ref<BackButton> backRef(backComponent);
    Ref<MusicButton> musicRef(musicButton);
    Ref<PipetteManager> pipetteRef(pipetteManager);
    Ref<ColorSelectorDialog> wheelRef(wheelDialog);
    back->onClick.Subscribe([backRef] {
        if (BackButton* b = backRef.get()) b->OnBackButtonClick();
    });
    music->onClick.Subscribe([musicRef] {
        if (MusicButton* m = musicRef.get()) m->OnMusicClick();
    });
    done->onClick.Subscribe([engine] {
        if (ColoringFreeModeManager* f = engine.get()) f->OnWorkDoneButtonClick();
    });
    refresh->onClick.Subscribe([engine] {
        if (ColoringFreeModeManager* f = engine.get()) f->Refresh();
    });
    undo->onClick.Subscribe([engine] {
        if (ColoringFreeModeManager* f = engine.get()) f->DoUndo();
    });
    redo->onClick.Subscribe([engine] {
        if (ColoringFreeModeManager* f = engine.get()) f->DoRedo();
    });
    // The tap goes to the manager and not to the Pipette on the button, as the manager is the one
    // that knows both the tool and the loupe.
    pipetteButton->onClick.Subscribe([pipetteRef] {
        if (PipetteManager* p = pipetteRef.get()) p->OnPipetteButtonClick();
    });
    wheelButton->onClick.Subscribe([wheelRef] {
        if (ColorSelectorDialog* d = wheelRef.get()) d->Toggle();
    });
    // Disabled at the start, as a fresh screen offers no step to take back or repeat; the
    // free-mode UI holds both buttons and can enable them.
    undo->SetInteractable(false);
    redo->SetInteractable(false);

    // A picture that cannot be opened: a message, and the way back to the menu.
    PictureLoadErrorDialog* errorDialog = BuildLoadErrorDialog(canvasRt);
    out.loadErrorDialog = errorDialog;
    // Uses the back button's own handler, so leaving after a failed load takes the same route as
    // leaving normally, including its ad callbacks.
    errorDialog->onBackToMenu = [backRef] {
        if (BackButton* b = backRef.get()) b->OnBackButtonClick();
    };

    // The engine may be missing, in which case the panels are still built. These links are the
    // reverse of the ones set on the tools above, which point at the engine.
    if (freeMode) {
        freeMode->uiManager = freeUi;
        freeMode->pipetteManager = pipetteManager;
        freeMode->selectorManager = selectorManager;
    }
    if (CustomTouchCamera* cam = manager ? manager->touchCamera.get() : nullptr) {
        Ref<GeneralUiManager> uiRef(ui);
        // Evaluated whenever the camera asks, so a change in the panels' heights is picked up
        // without notice. If the UI is gone, a default CameraScreenArea is returned.
        cam->screenArea = [uiRef] {
            CameraScreenArea area;
            if (const GeneralUiManager* u = uiRef.get()) {
                area.bottomRelative = u->GetBottomBoundaryRelative();
                area.botBoundaryPx = u->GetBottomBoundaryPx();
                area.topBoundaryPx = u->GetTopBoundaryPx();
                // The lower edge of the safe rect is the height of the strip the device reserves
                // at the bottom, for example 34 when the rect starts at y = 34 and 0 when it
                // starts at the screen's edge.
                area.bottomInsetPx = UI::SafeArea::rect().y;
            }
            return area;
        };
        // Goes through the manager to the loupe at each call and is true only while the loupe is
        // active; a missing manager or loupe counts as inactive.
        cam->isEyedropperActive = [pipetteRef] {
            const PipetteManager* p = pipetteRef.get();
            const PipetteSelector* loupe = p ? p->pipetteSelector.get() : nullptr;
            return loupe && loupe->isActive;
        };
    }
    BuildDebugPanel(canvasRt, manager);
    // Done last, so the controller gets a UI whose panels and buttons are complete. A load that
    // fails later opens the error dialog, and the text passed with the failure is not used.
    if (manager) {
        manager->uiManager = ui;
        Ref<PictureLoadErrorDialog> errorRef(errorDialog);
        manager->onLoadFailed = [errorRef](const std::string&) {
            if (PictureLoadErrorDialog* d = errorRef.get()) d->ShowDialog();
        };
    }
    return out;
}

}  // namespace Tintora::Scenes
