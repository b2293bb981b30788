/*
 * Builds the finish screen of the colouring scene in code and returns its FinishScreenManager.
 * BuildColoringFinish creates a camera that renders into a texture, a canvas whose layers draw
 * from back to front, and the manager that holds references to the parts it will move, fade or
 * switch. The helpers above it make the repeated pieces: round buttons, confetti, tiles and their
 * shadows. Button taps go to the finish manager, the colouring manager or the free mode manager
 * through Ref handles checked at each tap. Everything on the canvas is left switched off at the
 * end, so another part has to show it.
 */
#include "app/scenes/ColoringFinishBuilder.hpp"

#include <memory>
#include <string>

#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Finish/FinishFrontGroup.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/FinishScreenBottomPanel.hpp"
#include "app/coloring/Finish/FinishScreenItemManager.hpp"
#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "app/coloring/Finish/NextPicturesPanel.hpp"
#include "app/common/RectOffsetUtility.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "app/menu/dialogs/SystemSettingsDialog.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/scenes/ColoringCommunityBuilder.hpp"
#include "app/scenes/ColoringToolsBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiParticleSystem.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Common::UiTheme;

namespace Tintora::Scenes {

namespace {

// Laid out on a 1440 × 2560 canvas, the size the screen's positions are given in.
constexpr float kRefWidth = 1440.0f;
constexpr float kRefHeight = 2560.0f;
// Side in pixels of the square texture the finish camera draws into; the screen's image shows that
// same texture.
constexpr int kFinishRenderSize = 1024;
// The picture is inset in its frame by half the difference of these two sides, (1180 - 1120) / 2 =
// 30 units on each edge.
constexpr float kFrame = 1180.0f;
constexpr float kImage = 1120.0f;
// How much of the closed next-pictures panel stands above the bottom edge.
constexpr float kPeek = 280.0f;
// Two tiles, the gap between them and the side padding of the grid fill the canvas width: 195 +
// 500 + 50 + 500 + 195 = 1440. A change here needs the grid's padding or spacing changed with it.
constexpr float kTile = 500.0f;
// The light sweep: a square glint hung by a point that trails its band, so that the band starts
// off the picture's top-left and the sweep's fixed end (884, -1005 from that corner) leaves it
// past the bottom-right, also on a tablet's larger picture.
constexpr float kShineSide = 2000.0f;
// A diagonal of 1000 units is about 707 on each axis, and 707 / 2000 gives 0.3536. The value
// shifts the glint's pivot up and to the left of its centre.
constexpr float kShineLag = 0.3536f;  // 1000 units along the sweep, as a share of the side per axis
// Place of the pivot from the picture's top-left corner. The glint's centre lies 707 further right
// and 707 lower, so at the start it is at about (-123, 123), just outside that corner.
constexpr Engine::Vector2 kShineStart{-830.0f, 830.0f};

// Takes the bare name of an icon; the folder and the extension are added here.
std::string Icon(const char* name) { return Utils::Pathes::AssetsFolder() + "/ui/finish/" + name + ".png"; }

using Common::Centered;
using Common::Label;
using Common::Rect;
using Common::RoundedImage;
using Common::Stretch;
using Common::Tints;

void Shadow(Transform* parent, Vector2 size, float radius, Vector2 offset = {0, -8}) {
    Common::SoftShadow(parent, size, radius, offset, 2.0f);
}

// The image takes no touches, so a press on the icon reaches the button surface beneath it. Colour
// defaults to white, which callers replace where the icon stands on a light card.
UI::Image* IconImage(UI::RectTransform* rt, const char* icon, Color color = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<UI::Image>();
    image->SetSprite(UI::Image::LoadSprite(Icon(icon)));
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

// A round button with an icon and, below it, its caption.
UI::Button* RoundButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float diameter,
                        const char* icon, Color surface, const char* term = nullptr) {
    UI::RectTransform* rt = Centered(name, parent, anchor, position, {diameter, diameter});
    // The shadow is made before the disc because later siblings draw over earlier ones.
    Shadow(rt, {diameter, diameter}, diameter * 0.5f);
    // The child names Disc and Icon matter: BuildColoringFinish finds the icon again by the path
    // "Disc/Icon" to recolour it.
    UI::RectTransform* disc = Stretch("Disc", rt);
    UI::Image* discImage = RoundedImage(disc, diameter * 0.5f, surface);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    // The button component sits on the root while the tint goes to the disc, so a press changes
    // the disc and leaves the shadow and the caption alone.
    button->targetGraphic = discImage;
    button->colors = Tints(surface);
    UI::RectTransform* irt = Stretch("Icon", disc);
    // The icon keeps 24 percent of the diameter free on each side: a 150 button has margins of 36
    // and an icon of 78.
    const float inset = diameter * 0.24f;
    irt->SetOffsetMin({inset, inset});
    irt->SetOffsetMax({-inset, -inset});
    IconImage(irt, icon);
    if (term) {
        // The caption hangs from the button's lower edge with its centre 60 below it, and is 100
        // wider than the button on either side to leave room for longer translations. Without a
        // term no label is made.
        UI::RectTransform* lrt = Centered("Label", rt, {0.5f, 0}, {0, -60}, {diameter + 200, 80});
        Label(lrt, FinishImageNotification::Translate(term), 44, UiTheme::Get().text);
    }
    return button;
}

UI::CanvasGroup* Group(UI::RectTransform* rt) { return rt->gameObject()->AddComponent<UI::CanvasGroup>(); }

// A confetti cannon at a low corner of the screen: paper shot up and inward that tumbles and
// floats down under drag, fading at the end; gone in three seconds.
UI::UiParticleSystem* ConfettiCannon(const char* name, Transform* parent, bool left) {
    const UiTheme& theme = UiTheme::Get();
    // The two cannons mirror each other: each stands 20 units outside its own side edge and 420
    // above the bottom, so the paper enters from off screen.
    UI::RectTransform* rt =
        Centered(name, parent, {left ? 0.0f : 1.0f, 0.0f}, {left ? -20.0f : 20.0f, 420.0f}, {10, 10});
    auto* ps = rt->gameObject()->AddComponent<UI::UiParticleSystem>();
    // The burst waits for an explicit play; otherwise it would go off as soon as the screen is
    // switched on.
    ps->playOnAwake = false;
    ps->raycastTarget = false;
    ps->SetSprite(UiTheme::RoundedSprite(3.0f));
    ps->burstCount = 80;
    // The right range is the left one mirrored about the vertical: 180 - 82 = 98 and 180 - 56 =
    // 124. Change them as a pair or the two bursts no longer match.
    ps->emissionAngle = left ? UI::UiParticleSystem::Range{56.0f, 82.0f} : UI::UiParticleSystem::Range{98.0f, 124.0f};
    ps->startSpeed = {2200.0f, 4300.0f};
    // The upper bound is what limits the whole effect to three seconds.
    ps->startLifetime = {2.2f, 3.0f};
    ps->startSize = {30.0f, 48.0f};
    ps->aspect = {0.45f, 0.7f};
    ps->startRotation = {0.0f, 360.0f};
    ps->spinSpeed = {160.0f, 560.0f};
    ps->randomSpinDirection = true;
    ps->gravity = 1100.0f;
    ps->damping = 1.6f;
    ps->startColors = {theme.accent,
                       Color(1.0f, 0.79f, 0.24f, 1),
                       Color(0.24f, 0.84f, 0.64f, 1),
                       Color(0.3f, 0.66f, 1.0f, 1),
                       Color(1.0f, 0.37f, 0.64f, 1),
                       Color(0.61f, 0.42f, 1.0f, 1)};
    ps->endColorOverLifetime = Color(1, 1, 1, 0);
    ps->colorChangeStart = 0.7f;
    return ps;
}

// Shared by the picture tiles, their shadows and the menu tile, so that all cards in the grid have
// the same outline. The inset is the border of card left around a preview.
constexpr float kTileRadius = 48.0f;
constexpr float kTileInset = 18.0f;

// The light shadow every tile of the next pictures stands on.
void TileShadow(UI::RectTransform* tile) {
    const UiTheme& theme = UiTheme::Get();
    const float soft = 26.0f;
    UI::RectTransform* s = Stretch("Shadow", tile);
    // The shadow reaches 26 past the tile at the sides, 36 below and 16 above, because the whole
    // shape is lowered by 10. Its corner radius grows by the same 26, to 74, to stay parallel to
    // the card's.
    s->SetOffsetMin({-soft, -soft - 10});
    s->SetOffsetMax({soft, soft - 10});
    Color c = theme.shadow;
    c.a *= 0.6f;
    RoundedImage(s, kTileRadius + soft, c, soft)->raycastTarget = false;
}

// The tile template: a card with the preview, a progress bar and an ad badge.
FinishScreenItemManager* BuildTileTemplate(Transform* parent) {
    // The result is a sleeping pattern to be copied, with the references its
    // FinishScreenItemManager needs already set. Preview texture, progress and texts are left
    // blank for whoever fills a copy.
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Centered("TileTemplate", parent, {0.5f, 0.5f}, {0, 0}, {kTile, kTile});
    auto* tile = rt->gameObject()->AddComponent<FinishScreenItemManager>();
    TileShadow(rt);
    UI::RectTransform* card = Stretch("Card", rt);
    UI::Image* cardImage = RoundedImage(card, kTileRadius, theme.surface);
    // The button is on the tile's root and tints only the card, so the preview keeps its colours
    // while pressed.
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = cardImage;
    button->colors = Tints(theme.surface);
    tile->itemButton = button;
    UI::RectTransform* prt = Stretch("Preview", card);
    prt->SetOffsetMin({kTileInset, kTileInset});
    prt->SetOffsetMax({-kTileInset, -kTileInset});
    auto* preview = prt->gameObject()->AddComponent<UI::RawImage>();
    preview->SetColor(Color(0.96f, 0.95f, 0.94f, 1.0f));
    preview->raycastTarget = false;
    tile->preview = preview;
    // The preview's corners follow the card's.
    UI::RectTransform* corners = Stretch("Corners", card);
    corners->SetOffsetMin({kTileInset, kTileInset});
    corners->SetOffsetMax({-kTileInset, -kTileInset});
    auto* cornersImage = corners->gameObject()->AddComponent<UI::Image>();
    // The inner corner radius is the card's less the border, 48 - 18 = 30, which keeps both curves
    // concentric. This image comes after the preview and so draws over its square corners, in the
    // card's own colour.
    cornersImage->SetSprite(UiTheme::CornerFrameSprite(kTileRadius - kTileInset));
    // Slicing keeps the corners at their drawn size while the middle stretches to the tile.
    cornersImage->SetType(UI::Image::Type::Sliced);
    cornersImage->SetColor(theme.surface);
    cornersImage->raycastTarget = false;

    // Stretched along the card's lower edge, 36 above it and 80 narrower than the card: 420 wide
    // on a 500 tile. The radius of 28 is half the height of 56, which gives round ends.
    UI::RectTransform* bar = Rect("ProgressBar", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {-80, 56});
    RoundedImage(bar, 28, Color(1, 1, 1, 0.9f))->raycastTarget = false;
    UI::RectTransform* front = Stretch("Front", bar);
    auto* fill = front->gameObject()->AddComponent<UI::Image>();
    fill->SetColor(theme.accent);
    // A filled image can show just a part of itself, which is how the bar can display progress
    // without being resized.
    fill->SetType(UI::Image::Type::Filled);
    fill->raycastTarget = false;
    tile->progressFront = fill;
    // Both texts cover the same area with the same size and colour; the later one draws on top.
    tile->progressBackText = Label(Stretch("BackText", bar), "", 36, theme.text);
    tile->progressText = Label(Stretch("Text", bar), "", 36, theme.text);
    // The bar starts hidden, and so does the ad badge below. The tile keeps both objects, so that
    // a copy can switch on the one it needs.
    bar->gameObject()->SetActive(false);
    tile->progressBar = bar->gameObject();

    // The gallery's badge for a picture a video unlocks.
    UI::RectTransform* badge = Rect("AdIcon", card, {1, 1}, {1, 1}, {1, 1}, {-34, -34}, {100, 100});
    auto* badgeImage = badge->gameObject()->AddComponent<UI::Image>();
    badgeImage->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/menu/ad_icon.png");
    badgeImage->SetPreserveAspect(true);
    badgeImage->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    tile->adIcon = badge->gameObject();
    // Switched off last, so the pattern itself is not drawn. A copy made from it starts off as
    // well and has to be activated.
    rt->gameObject()->SetActive(false);
    return tile;
}

}  // namespace

// Order matters in this function: siblings draw in the order they are created, and later steps use
// parts made earlier, such as the grid, the top strip and the button row. The caller gets the
// manager back, and the colouring manager, when there is one, gets it too. The tools argument is
// not read.
FinishScreenManager* BuildColoringFinish(GeneralColoringManager* manager, ColoringFreeModeManager* freeMode,
                                         const ColoringTools&) {
    const UiTheme& theme = UiTheme::Get();
    GameManager* app = GameManager::Instance.get();
    // Without a running GameManager the config stays null, and the scaler and the finish manager
    // are given that null.
    std::shared_ptr<Configs::GameConfig> config = app ? app->config : nullptr;

    // The camera that frames the finished picture for the screen's image.
    GameObject* cameraGo = GameObject::Create("FinishCamera");
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->backgroundColor = Color::white();
    // The mask limits the camera to the preview's layers, so the panels and other things in the
    // scene stay out of the finished picture.
    camera->cullingMask = PreviewManager::PreviewMask;
    camera->targetTexture = std::make_shared<RenderTexture>(kFinishRenderSize, kFinishRenderSize, true, 4);
    // The camera starts disabled and would otherwise render on every frame; the finish manager
    // holds it and decides when it is needed.
    camera->SetEnabled(false);

    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("FinishCanvas");
    auto* canvas = canvasGo->AddComponent<UI::Canvas>();
    canvas->sortingOrder = 20;
    canvasGo->AddComponent<UI::CanvasScaler>()->referenceResolution = {kRefWidth, kRefHeight};
    auto* scaler = canvasGo->AddComponent<Core::DeviceCanvasScaler>();
    // This is a bare pointer that does not keep the config alive; the shared pointer is handed to
    // the finish manager below.
    scaler->gameConfig = config.get();
    auto* canvasRt = static_cast<UI::RectTransform*>(canvasGo->transform());

    // The manager lives on an object of its own outside the canvas, so it stays active when the
    // canvas is switched off at the end.
    GameObject* managerGo = GameObject::Create("FinishScreenManager");
    auto* finish = managerGo->AddComponent<FinishScreenManager>();
    finish->gameConfig = config;
    finish->finishCamera = camera;
    finish->finishCanvas = scaler;

    // Paper over the colouring screen while its panels leave and the picture is framed anew.
    UI::RectTransform* underlay = Stretch("Underlay", canvasRt);
    UI::Image* underlayImage = underlay->gameObject()->AddComponent<UI::Image>();
    underlayImage->SetColor(theme.background);
    UI::CanvasGroup* underlayGroup = Group(underlay);
    // Starts fully transparent and lets touches through, so that it does not get in the way before
    // it is faded in.
    underlayGroup->alpha = 0.0f;
    underlayGroup->blocksRaycasts = false;
    finish->underlay = underlayGroup;

    // A sibling of the underlay and created after it, so the screen draws over the paper. Because
    // it is not its parent, the underlay can be shown while the screen itself is still off.
    UI::RectTransform* screen = Stretch("FinishScreen", canvasRt);
    finish->screen = screen->gameObject();

    // Back layer: the warm paper the picture sits on.
    UI::RectTransform* back = Stretch("BackLayer", screen);
    back->gameObject()->AddComponent<UI::Image>()->SetColor(theme.background);
    finish->backCanvasGroup = Group(back);

    // Middle panel: the title, the framed picture, replay and skip.
    UI::RectTransform* middle =
        Rect("MiddlePanel", screen, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kRefHeight * 0.5f}, {kRefWidth, 1500});
    // The panel hangs from the top edge with its centre 1280 down, the middle of a 2560 canvas.
    // Being 1500 tall, it covers 530 to 2030 below the top, and the title's centre falls at 590.
    finish->middlePanel = middle;
    finish->middlePanelCanvasGroup = Group(middle);
    UI::RectTransform* titleRt = Centered("CongratzTitle", middle, {0.5f, 1}, {0, -60}, {1300, 120});
    finish->congratzTitleText = Label(titleRt, "", 92, theme.text);
    // The picture area is the framed card; its size (larger on tablets) carries the card along.
    UI::RectTransform* frame = Centered("Frame", middle, {0.5f, 0.5f}, {0, -80}, {kFrame, kFrame});
    finish->imageTransform = frame;
    const float soft = theme.shadowSoftness * 2.0f;
    UI::RectTransform* shadow = Stretch("Shadow", frame);
    // As with the tiles, the shadow grows by its softness on all sides and is then lowered, here
    // by 14.
    shadow->SetOffsetMin({-soft, -soft - 14});
    shadow->SetOffsetMax({soft, soft - 14});
    RoundedImage(shadow, 56 + soft, theme.shadow, soft)->raycastTarget = false;
    RoundedImage(Stretch("Card", frame), 56, theme.surface);
    UI::RectTransform* image = Stretch("Image", frame);
    // Comes to 30. The image is stretched inside the frame, so this border stays the same when the
    // frame is resized and only the picture grows.
    const float inset = (kFrame - kImage) * 0.5f;
    image->SetOffsetMin({inset, inset});
    image->SetOffsetMax({-inset, -inset});
    auto* raw = image->gameObject()->AddComponent<UI::RawImage>();
    // The image shows the camera's own texture, not a copy, so whatever the camera draws next
    // appears here without a further step.
    raw->SetTexture(camera->targetTexture);
    raw->raycastTarget = false;
    finish->rawImage = raw;
    // Clips the glint, which is a child of the image and far larger than it, to the picture.
    // Without the mask the sweep would cross the card and the paper around it.
    image->gameObject()->AddComponent<UI::RectMask2D>();
    // The pivot works out to (0.1464, 0.8536), so the anchored position moves a point that lies up
    // and left of the glint's centre. The anchor is the picture's top-left corner, from which the
    // start and end of the sweep are measured.
    UI::RectTransform* shineRt = Rect("Shine", image, {0, 1}, {0, 1}, {0.5f - kShineLag, 0.5f + kShineLag}, kShineStart,
                                      {kShineSide, kShineSide});
    auto* shine = shineRt->gameObject()->AddComponent<UI::Image>();
    shine->SetSprite(UiTheme::ShineSprite());
    shine->SetColor(Color(1, 1, 1, 0.55f));
    shine->raycastTarget = false;
    finish->shine = shine;

    // Replay sits on the frame's corner, clear of the picture.
    UI::Button* play = RoundButton("PlayButton", frame, {1, 0}, {-40, 40}, 190, "play", theme.accent);
    // A canvas group on the button's root lets disc, icon and shadow fade as one.
    finish->playButton = Group(static_cast<UI::RectTransform*>(play->transform()));
    // With the frame at its built size its lower edge is 1280 + 80 + 590 = 1950 below the top, and
    // this button begins at 1280 + 730 - 55 = 1955, right under it.
    UI::RectTransform* skip = Centered("SkipButton", middle, {0.5f, 0.5f}, {0, -730}, {360, 110});
    UI::Image* skipImage = RoundedImage(skip, 55, theme.surface);
    auto* skipButton = skip->gameObject()->AddComponent<UI::Button>();
    skipButton->targetGraphic = skipImage;
    skipButton->colors = Tints(theme.surface);
    Label(Stretch("Label", skip), FinishImageNotification::Translate("Coloring/Finish/Skip"), 46, theme.text);
    finish->skipButton = skip->gameObject();

    // Confetti over the picture, under the buttons.
    UI::RectTransform* confetti = Stretch("Confetti", screen);
    finish->confetti = {ConfettiCannon("ConfettiLeft", confetti, true),
                        ConfettiCannon("ConfettiRight", confetti, false)};

    // Front layer: the top strip, the bottom buttons and the next pictures.
    UI::RectTransform* frontRt = Stretch("FrontLayer", screen);
    finish->frontCanvasGroup = Group(frontRt);
    // Fills the front layer, so children anchored to its upper corners sit at the screen's corners
    // and move together with this group.
    UI::RectTransform* top = Rect("FrontGroup", frontRt, {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* frontGroup = top->gameObject()->AddComponent<FinishFrontGroup>();
    frontGroup->canvas = canvas;
    finish->frontGroup = frontGroup;
    UI::Button* resume = RoundButton("BackToColoringButton", top, {0, 1}, {120, -120}, 150, "brush", theme.surface);
    // Icons are white by default; on the surface-coloured disc this one takes the text colour
    // instead. The path must match the child names given in RoundButton, as the result is used
    // directly.
    resume->transform()->Find("Disc/Icon")->gameObject()->GetComponent<UI::Image>()->SetColor(theme.text);
    UI::Button* rate = RoundButton("RateUsButton", top, {1, 1}, {-120, -120}, 150, "star", theme.surface);
    rate->transform()->Find("Disc/Icon")->gameObject()->GetComponent<UI::Image>()->SetColor(theme.text);

    UI::RectTransform* bottom =
        Rect("FinishBottomPanel", frontRt, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -3040}, {kRefWidth, 820});
    // The panel is built out of sight: its top is 3040 below the top edge, 480 past the bottom of
    // a 2560 canvas. It has to be moved up to be seen.
    finish->bottomPanel = bottom;
    auto* bottomPanel = bottom->gameObject()->AddComponent<FinishScreenBottomPanel>();
    finish->freeModePanel = bottomPanel;
    // The row spans the panel's width and its buttons are placed from its centre, 30 above the
    // middle to leave space for the captions beneath. It is also handed to the community builder
    // further down.
    UI::RectTransform* row = Rect("BottomButtons", bottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 300});
    UI::Button* save =
        RoundButton("SaveButton", row, {0.5f, 0.5f}, {-320, 30}, 170, "save", theme.accent, "Coloring/Finish/Save");
    UI::Button* share =
        RoundButton("ShareButton", row, {0.5f, 0.5f}, {0, 30}, 170, "share", theme.accent, "Coloring/Finish/Share");

    // The pull-up panel of next pictures, peeking from the bottom edge.
    // Opened, it stops under the top strip's two buttons, so it goes below a notch with them.
    UI::RectTransform* showAt = Rect("ShowingPosition", top, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -225}, {10, 10});
    // The pivot is the panel's top edge and the anchor the screen's bottom, so the position is
    // simply the height that shows. Closed, 280 of its 1200 units are visible.
    UI::RectTransform* panelRt = Rect("NextPicturesPanel", frontRt, {0, 0}, {1, 0}, {0.5f, 1}, {0, kPeek}, {0, 1200});
    // Closed, it peeks above the bottom inset.
    auto* aboveInset = panelRt->gameObject()->AddComponent<Utils::RectOffsetUtility>();
    aboveInset->type = Utils::OffsetType::Move;
    aboveInset->bottomSafeArea = true;
    aboveInset->canvas = canvas;
    auto* panel = panelRt->gameObject()->AddComponent<NextPicturesPanel>();
    panel->finishScreenManager = finish;
    // This marker is 225 below the strip's top. The round buttons reach down to 120 + 75 = 195,
    // which leaves a gap of 30. As a child of the strip it follows any shift the strip makes.
    panel->showingPosition = showAt;
    panel->canvas = canvas;
    finish->nextPicsPanel = panel;
    bottomPanel->nextPicturePanel = Group(panelRt);
    UI::RectTransform* holder = Stretch("Holder", panelRt);
    panel->holder = holder;
    Shadow(holder, {kRefWidth, 0}, 64, {0, 4});
    UI::RectTransform* sheet = Stretch("Sheet", holder);
    // The card runs 200 past the holder's lower end, which puts its rounded bottom corners, of
    // radius 64, beyond the holder.
    sheet->SetOffsetMin({0, -200});
    RoundedImage(sheet, 64, theme.surface);
    UI::RectTransform* arrowRt = Centered("Arrow", holder, {0.5f, 1}, {0, -52}, {90, 90});
    panel->arrow = IconImage(arrowRt, "arrow_up");
    UI::RectTransform* headRt = Rect("NextPicsText", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, -96}, {0, 110});
    bottomPanel->nextPicsText =
        Label(headRt, FinishImageNotification::Translate("Coloring/Finish/NextPics"), 56, theme.text);
    // The heading ends at 96 + 110 = 206 and the tiles begin at 220. With 280 units showing, the
    // closed panel reveals the arrow, the heading and the top 60 units of the first row.
    UI::RectTransform* gridRt = Rect("NextPictures", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, -220}, {0, 2400});
    auto* grid = gridRt->gameObject()->AddComponent<UI::GridLayoutGroup>();
    grid->SetCellSize({kTile, kTile});
    grid->SetSpacing({50, 50});
    grid->SetConstraint(UI::GridLayoutGroup::Constraint::FixedColumnCount);
    // Two fixed columns; further tiles go into new rows, so their number changes only the height
    // needed.
    grid->SetConstraintCount(2);
    grid->SetPadding({195, 195, 0, 0});
    panel->previewsGrid = grid;
    bottomPanel->nextPicturesParent = gridRt;

    // The tile that goes back to the gallery stays through every show.
    UI::RectTransform* menuRt =
        Centered(FinishScreenBottomPanel::MenuTileName, gridRt, {0.5f, 0.5f}, {0, 0}, {kTile, kTile});
    // The tile is named through a constant of FinishScreenBottomPanel, so a rename there reaches
    // this tile too. It is a direct child of the grid and takes a cell like the pictures.
    TileShadow(menuRt);
    // Uses the background colour where the sheet and the picture tiles use the surface colour,
    // which sets the way out apart from the pictures.
    UI::Image* menuCard = RoundedImage(Stretch("Card", menuRt), kTileRadius, theme.background);
    auto* menuButton = menuRt->gameObject()->AddComponent<UI::Button>();
    menuButton->targetGraphic = menuCard;
    menuButton->colors = Tints(theme.background);
    IconImage(Centered("Icon", menuRt, {0.5f, 0.5f}, {0, 40}, {170, 170}), "home", theme.text);
    Label(Centered("Label", menuRt, {0.5f, 0.5f}, {0, -100}, {460, 90}),
          FinishImageNotification::Translate("Coloring/Finish/Menu"), 50, theme.text);
    // The pattern is parented to the manager's object and not to the grid, so the grid reserves no
    // cell for it and emptying the grid does not remove it.
    finish->finishScreenItemTemplate = BuildTileTemplate(managerGo->transform());
    finish->bottomPanelContent = panelRt->gameObject();

    // The toast: in the top strip between the two round buttons, clear of the title.
    UI::RectTransform* toast = Centered("FinishImageNotification", frontRt, {0.5f, 1}, {0, -120}, {1000, 150});
    // The toast fits between the buttons: 1000 wide on 1440, it runs from 220 to 1220, while the
    // left button ends at 195 and the right one starts at 1245.
    Shadow(toast, {1000, 150}, 75);
    RoundedImage(Stretch("Card", toast), 75, theme.surface);
    auto* notification = toast->gameObject()->AddComponent<FinishImageNotification>();
    UI::CanvasGroup* toastGroup = Group(toast);
    toastGroup->alpha = 0.0f;
    // While invisible the toast must not swallow taps meant for what lies below it.
    toastGroup->blocksRaycasts = false;
    notification->canvasGroup = toastGroup;
    UI::RectTransform* ok = Centered("IconSuccess", toast, {0, 0.5f}, {90, 0}, {96, 96});
    // The icon colours come from the notification component itself, so it has to be added before
    // the icons are made.
    RoundedImage(ok, 48, notification->colorTextSuccess);
    IconImage(Stretch("Icon", ok), "check");
    UI::RectTransform* bad = Centered("IconFailed", toast, {0, 0.5f}, {90, 0}, {96, 96});
    RoundedImage(bad, 48, notification->colorTextFailed);
    IconImage(Stretch("Icon", bad), "cross");
    // Both icons occupy the same spot, so just one may be on at a time; the success icon is the
    // initial one.
    bad->gameObject()->SetActive(false);
    notification->iconSuccess = ok->gameObject();
    notification->iconFailed = bad->gameObject();
    // The text is 200 narrower than the toast and shifted right by 60, so it runs from 160 to 960.
    // The icon ends at 90 + 48 = 138, clear of it.
    UI::RectTransform* toastText = Rect("Text", toast, {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-200, 0});
    notification->text = Label(toastText, "", 48, theme.text);
    finish->finishImageNotification = notification;
    // Called once the row, the strip and the front layer exist, because it receives them as
    // arguments.
    BuildFinishCommunity(finish, freeMode, row, top, frontRt);

    // What the buttons do.
    Ref<FinishScreenManager> ref(finish);
    // The handlers keep Ref handles in place of bare pointers, since a button may be tapped after
    // its target is gone. Each asks the handle at the tap and does nothing when it yields null.
    Ref<GeneralColoringManager> managerRef(manager);
    save->onClick.Subscribe([ref] {
        if (FinishScreenManager* f = ref.get()) f->SaveImage();
    });
    share->onClick.Subscribe([ref] {
        if (FinishScreenManager* f = ref.get()) f->OnShareClick();
    });
    rate->onClick.Subscribe([ref] {
        if (FinishScreenManager* f = ref.get()) f->RateUs();
    });
    play->onClick.Subscribe([managerRef] {
        if (GeneralColoringManager* m = managerRef.get()) m->ReproduceColoring();
    });
    skipButton->onClick.Subscribe([managerRef] {
        if (GeneralColoringManager* m = managerRef.get()) m->StopReproduceColoring();
    });
    Ref<ColoringFreeModeManager> freeRef(freeMode);
    // The replay is stopped before free mode takes over again, so the two do not work on the
    // picture at once.
    resume->onClick.Subscribe([freeRef, managerRef] {
        if (GeneralColoringManager* m = managerRef.get()) m->StopReproduceColoring();
        if (ColoringFreeModeManager* f = freeRef.get()) f->OnBackToWorkButtonClick();
    });
    // The replay is stopped first, then the work is saved, and only then is the menu loaded, since
    // leaving takes the scene's data along. The menu loads even if the colouring manager is gone,
    // so the user is not left stuck here.
    menuButton->onClick.Subscribe([managerRef] {
        if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
        if (GeneralColoringManager* m = managerRef.get()) {
            m->StopReproduceColoring();
            m->SaveCurrentData();
        }
        Utils::CommonUtils::LoadMenuFromColoring();
    });

    // A refused save sends the user to the app's system settings.
    if (PreviewManager* preview = manager ? manager->GetPreviewManager() : nullptr) {
        // The dialog gets a canvas of its own, so it does not depend on the finish canvas being
        // on. Without a colouring manager or its preview manager no dialog is built.
        Transform* dialogs = Menu::DialogsBuilder::BuildDialogCanvas("FinishDialogCanvas", 40);
        Ref<Dialogs::SystemSettingsDialog> settings(Menu::DialogsBuilder::BuildSystemSettingsDialog(dialogs));
        preview->systemSettingsDialog = [settings] {
            if (Dialogs::SystemSettingsDialog* d = settings.get()) d->ShowDialog();
        };
    }

    // Both objects are switched off and each has to be switched on again: the canvas alone is
    // enough for the underlay, while the picture and buttons need the screen as well.
    screen->gameObject()->SetActive(false);
    canvasGo->SetActive(false);
    // Links the colouring manager to the finished screen last, when the references above have been
    // filled in.
    if (manager) manager->finishScreenManager = finish;
    return finish;
}

}  // namespace Tintora::Scenes
