// The colouring scene built in-process with its panels: undo and redo as the history allows,
// the eyedropper and the colour wheel handing their colour to the next fill, and the dialog a
// picture that cannot be opened brings up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "ToolsTestSupport.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Panels/ColoringDebugManager.hpp"
#include "app/coloring/Panels/DebugButton.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/Panels/PictureLoadErrorDialog.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/ColorSelectorDialog.hpp"
#include "app/coloring/Tools/Pipette.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "app/coloring/Tools/PipetteSelector.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "engine/core/Scene.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Png.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringSceneTest;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

// Runs the colouring scene inside the test process on a temporary data folder. A test calls Open
// or OpenSettled first, which finds `manager`; the other helpers reach the engine, the panels and
// the fill record through it.
class ToolsSceneFixture : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        // The base goes first because it resets the session data and the engine's state; what is
        // set below has to come after that.
        Fixture::SetUp();
        // Saves made by the scene land in `data`, where the tests look for them under the
        // collection's number, as in "1/lion_color_free.txt".
        Application::SetPersistentDataPath(data.path());
        Localization::SetFolder(Pathes::AssetsFolder() + "/l10n");
        // The language is fixed because the error dialog's texts are compared word for word in
        // English.
        Localization::SetLanguage("English");
        // Registrations outlive a test, as TearDown does not undo them, so a second test in the
        // same process must skip this.
        if (!SceneManager::IsRegistered("ColoringScene"))
            SceneManager::Register("ColoringScene", Tintora::Scenes::BuildColoringScene);
        // An empty menu is enough: the tests check that it gets loaded, not what it holds.
        if (!SceneManager::IsRegistered("MenuScene")) SceneManager::Register("MenuScene", [](Scene&) {});
    }
    void TearDown() override {
        // The world ends before the wait, and the wait ends before the `data` member is destroyed
        // after TearDown, so no PNG encode is still running when the folder object goes.
        // Fixture::TearDown calls Shutdown once more, so it has to stand being called twice.
        World::Get().Shutdown();
        Png::WaitForEncodes();
        Localization::Reset();
        Fixture::TearDown();
    }
    // Loads the scene and runs frames until `ready` holds (a guard against a hang, not a timing).
    template <class F>
    void Open(F ready) {
        // `ready` is asked only once a manager has been found, so it may use `manager` and
        // engine(). The manager is looked up again on every turn because it need not exist in the
        // first frames after the load. The sleep lets real time pass beside the virtual clock:
        // 5000 turns of 2 ms give a slow load at least 10 seconds before the test fails.
        SceneManager::LoadScene("ColoringScene");
        for (int i = 0; i < 5000; ++i) {
            Frame();
            manager = FindObjectOfType<GeneralColoringManager>();
            if (manager && ready()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        FAIL() << "the scene did not get ready";
    }
    void OpenSettled() {
        // A white current gradient counts as no palette colour chosen yet. Waiting for another
        // colour means a test can tap straight away and know that the fill uses a real palette
        // colour.
        Open([&] { return engine() && engine()->Data && engine()->Data->CurrentGradient != GradientColor::White(); });
    }
    ColoringFreeModeManager* engine() const { return manager ? manager->coloringFreeMode.get() : nullptr; }
    // Neither ui() nor Record() checks for null, unlike engine(). They hold after OpenSettled;
    // Record() must not be used where the picture failed to load, since Data is null there.
    FreeModeUiManager* ui() const { return engine()->uiManager.get(); }
    const FreeModePreservationData& Record() const { return engine()->Data->PreservationData(); }
    // Calls the tap handler with a world position directly, so neither the input system nor the
    // camera's screen mapping takes part.
    void Tap(Vector2 world) { manager->OnTap(world, CustomTouchCamera::TapOffset); }

    TempDir data;
    // Not owned: it points at the scene's own object and dies with the scene.
    GeneralColoringManager* manager = nullptr;
};

// Tap0 to Tap2 name the region to fill by its index in the picked list.
enum class Op { Tap0, Tap1, Tap2, Undo, Redo };

// One operation and the state both buttons must show a few frames after it.
struct Step {
    Op op;
    bool undoEnabled, redoEnabled;
};

// Walks one history through its edges, with undo on an empty history, redo at its end and a new
// fill after an undo, and checks both buttons after each step.
TEST_F(ToolsSceneFixture, UndoAndRedoAreEnabledAsTheHistoryAllows) {
    const std::vector<Region> regions = PickRegions(TestPicture(), 3);
    ASSERT_EQ(regions.size(), 3u);
    OpenSettled();
    UI::Button* undo = ui()->undo.get();
    UI::Button* redo = ui()->redo.get();
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->interactable());
    EXPECT_FALSE(redo->interactable());
    // Counted as fills that can be undone / redone, the steps go 0/0, 1/0, 2/0, 1/1, 0/2, 0/2,
    // 1/1, 2/0, 2/0, 1/1, 2/0. A button is enabled exactly when its count is above zero.
    const Step steps[] = {
        {Op::Undo, false, false},  // nothing to undo: nothing happens
        {Op::Tap0, true, false},  {Op::Tap1, true, false}, {Op::Undo, true, true},  {Op::Undo, false, true},
        {Op::Undo, false, true},  {Op::Redo, true, true},  {Op::Redo, true, false}, {Op::Redo, true, false},
        {Op::Undo, true, true},   {Op::Tap2, true, false},  // a new tap drops what could be redone
    };
    int n = 0;
    for (const Step& s : steps) {
        switch (s.op) {
            case Op::Tap0: Tap(regions[0].world); break;
            case Op::Tap1: Tap(regions[1].world); break;
            case Op::Tap2: Tap(regions[2].world); break;
            // onClick is called whether or not the button is interactable. The undo at steps 0 and
            // 5 and the redo at step 8 therefore reach the handlers with nothing to do, and these
            // must leave the history as it is.
            case Op::Undo: undo->onClick(); break;
            case Op::Redo: redo->onClick(); break;
        }
        Frames(3);
        EXPECT_EQ(undo->interactable(), s.undoEnabled) << "step " << n;
        EXPECT_EQ(redo->interactable(), s.redoEnabled) << "step " << n;
        // The table checks the buttons against fixed expectations; these two lines check them
        // against the record, so a button and its data cannot drift apart unnoticed.
        EXPECT_EQ(undo->interactable(), Record().UndoReady()) << "step " << n;
        EXPECT_EQ(redo->interactable(), Record().RedoReady()) << "step " << n;
        ++n;
    }
}

// Clicks outrun the fill animations here, so a new one starts while others still run. Once
// everything has come to rest, the meshes must show what the record holds.
TEST_F(ToolsSceneFixture, FastAlternatingUndoAndRedoKeepTheScreenWithTheData) {
    const std::vector<Region> regions = PickRegions(TestPicture(), 3);
    ASSERT_EQ(regions.size(), 3u);
    OpenSettled();
    for (const Region& r : regions) Tap(r.world);
    UI::Button* undo = ui()->undo.get();
    UI::Button* redo = ui()->redo.get();
    // Taps faster than any animation: several in one frame, then one a frame.
    for (int i = 0; i < 30; ++i) {
        // Every third turn undoes twice and redoes once, the others undo and redo once. From three
        // fills the count goes to 2 after turn 0 and to 1 after turn 3; from turn 6 on the second
        // undo finds nothing, and the run ends with one fill done and two to redo. A frame follows
        // every second turn, so four or five clicks share it.
        undo->onClick();
        if (i % 3 == 0) undo->onClick();
        redo->onClick();
        if (i % 2) Frame();
    }
    // The comparison needs the animations finished: a mesh still under way may show a colour that
    // is not yet the recorded one.
    Frames(120);
    auto* meshes = engine()->meshesManager.get();
    EXPECT_EQ(meshes->AnimatingCount(), 0);
    // A region's layer number indexes both the front meshes and the record's colours. Regions that
    // ended up undone are compared too.
    for (const Region& r : regions)
        EXPECT_EQ(meshes->GetGradientFrontMesh(r.layer), Record().colors[static_cast<size_t>(r.layer)]) << r.layer;
    EXPECT_EQ(undo->interactable(), Record().UndoReady());
    EXPECT_EQ(redo->interactable(), Record().RedoReady());
}

TEST_F(ToolsSceneFixture, EyedropperPicksALayersColourForTheNextFill) {
    const std::vector<Region> regions = PickRegions(TestPicture(), 2);
    ASSERT_EQ(regions.size(), 2u);
    OpenSettled();
    // The colour the palette settled on, which the first tap puts on region 0. It is what the
    // eyedropper has to bring back.
    const GradientColor first = engine()->Data->CurrentGradient;
    Tap(regions[0].world);
    // Another colour is current now.
    const GradientColor other{{30, 90, 200, 255}, {120, 200, 240, 255}};
    // Set on the data directly, past the palette, so a pick that did nothing would leave `other`
    // behind and fail the checks below.
    engine()->Data->CurrentGradient = other;
    PipetteManager* pipette = engine()->pipetteManager.get();
    ASSERT_TRUE(pipette);
    pipette->OnPipetteButtonClick();
    ASSERT_TRUE(pipette->IsPipetteActive());
    // While armed a tap fills nothing.
    const size_t taps = Record().taps.size();
    // OnTap neither fills nor picks here; the pick itself is made below by calling DoPipette.
    Tap(regions[1].world);
    EXPECT_EQ(Record().taps.size(), taps);
    // The background gives nothing and keeps it armed.
    EXPECT_FALSE(pipette->DoPipette({1e4f, 1e4f}));
    EXPECT_TRUE(pipette->IsPipetteActive());
    // A hit on a filled region takes its colour, disarms the eyedropper and hides the selector
    // within the call, before any frame has run.
    ASSERT_TRUE(pipette->DoPipette(regions[0].world));
    EXPECT_FALSE(pipette->IsPipetteActive());
    EXPECT_FALSE(pipette->pipetteSelector->gameObject()->activeSelf());
    EXPECT_EQ(engine()->Data->CurrentGradient, first);
    Frames(60);
    // The palette shows the recent colours with the picked one first and selected.
    FreeModePalette* palette = engine()->CurrentPalette();
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::MyColors);
    const std::vector<FreeModePaletteButton*> slots = palette->MyColorsButtons();
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots[0]->color(), first);
    EXPECT_TRUE(slots[0]->IsSelected());
    // Asked again after the frames, because the palette's switch to the recent colours must not
    // replace the picked colour with a selection of its own.
    EXPECT_EQ(engine()->Data->CurrentGradient, first);
    Tap(regions[1].world);
    // The record changes with the tap, but the mesh takes the colour through an animation, which
    // these frames let finish.
    Frames(90);
    EXPECT_EQ(Record().colors[static_cast<size_t>(regions[1].layer)], first);
    EXPECT_EQ(engine()->meshesManager->GetGradientFrontMesh(regions[1].layer), first);
}

TEST_F(ToolsSceneFixture, WheelAddsAPlainColourThatTheNextFillTakes) {
    // at(0) throws when no region was found, which fails the test instead of reading past the
    // list.
    const Region region = PickRegions(TestPicture(), 1).at(0);
    OpenSettled();
    // The argument includes inactive objects, as the dialog is still closed. The wheel below is
    // found without it, once Toggle has opened the dialog.
    auto* dialog = FindObjectOfType<ColorSelectorDialog>(true);
    ASSERT_TRUE(dialog);
    dialog->Toggle();
    Frames(5);
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    auto* wheel = FindObjectOfType<ColorCircleManager>();
    ASSERT_TRUE(wheel);
    // A touch past the rim to the right of the centre: a pure red.
    Rect r;
    ASSERT_TRUE(wheel->_rectTransform->GetScreenRect(r));
    // 1.2 widths from the left edge is 0.7 of a width from the centre, or 1.4 radii, so the
    // saturation is held at 1. Half the height puts the touch level with the centre, which is hue
    // 0.
    wheel->OnPointerDown({r.x + r.width * 1.2f, r.y + r.height * 0.5f});
    wheel->OnPointerUp();
    EXPECT_EQ(wheel->FinalColor(), Color32(255, 0, 0, 255));
    dialog->OnAddClick();
    // A plain colour is stored as a gradient whose two ends are equal.
    const GradientColor red{{255, 0, 0, 255}, {255, 0, 0, 255}};
    EXPECT_EQ(engine()->Data->CurrentGradient, red);
    // The colour is handed over within OnAddClick, while the closing of the dialog and the
    // palette's switch are given time to run.
    Frames(60);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    FreeModePalette* palette = engine()->CurrentPalette();
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::MyColors);
    EXPECT_EQ(palette->MyColorsButtons()[0]->color(), red);
    Tap(region.world);
    EXPECT_EQ(Record().colors[static_cast<size_t>(region.layer)], red);
}

TEST_F(ToolsSceneFixture, DoneSavesThePictureAndPutsTheToolsAway) {
    const Region region = PickRegions(TestPicture(), 1).at(0);
    OpenSettled();
    Tap(region.world);
    Frames(60);
    auto* done =
        FindObjectOfType<GeneralUiManager>()->topPanel->Find("DoneButton")->gameObject()->GetComponent<UI::Button>();
    ASSERT_TRUE(done);
    done->onClick();
    // The save starts from the click and finishes off the frame loop. First the encodes are waited
    // for, then the main thread's queue is run, so anything they handed back has been carried out
    // before the files are looked for.
    Frames(5);
    Png::WaitForEncodes();
    MainThread::RunPending();
    EXPECT_TRUE(fs::exists(data / "1/lion_color_free.txt"));
    EXPECT_TRUE(fs::exists(data / "1/lion_color_free.png"));
    // Done also ends the session's input: the panels are faded out fully and the touch camera no
    // longer runs.
    EXPECT_FALSE(ui()->isActiveUi);
    EXPECT_EQ(ui()->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(manager->touchCamera->enabled());
}

// Builds the transition cover by hand, opens a picture that does not exist and follows the error
// dialog back to the menu. The cover must be lifted, or it would hide the dialog.
TEST_F(ToolsSceneFixture, MissingPictureLiftsTheCoverShowsTheErrorAndGoesBackToTheMenu) {
    // The shell the menu covered the screen with on the way in.
    GameObject* shellGo = GameObject::Create("CommonUiManager");
    GameObject* coverGo = GameObject::CreateWith<UI::RectTransform>("SceneTransition", shellGo->transform());
    // Open loads a scene, which would otherwise destroy the shell and its cover before the scene
    // could lift it.
    DontDestroyOnLoad(shellGo);
    coverGo->AddComponent<UI::CanvasGroup>();
    auto* cover = coverGo->AddComponent<Tintora::Common::SceneTransitionManager>();
    cover->canvasGroup = coverGo->GetComponent<UI::CanvasGroup>();
    auto* shell = shellGo->AddComponent<Tintora::Dialogs::CommonUiManager>();
    shell->SetOverlays(cover, nullptr);
    Frame();  // started in the menu, long before the colouring scene
    shell->ShowTransitionImage();
    ASSERT_TRUE(coverGo->activeSelf());
    // A Ref can be tested for whether its object still exists, so the check after the load does
    // not depend on a raw pointer that may dangle.
    Ref<GameObject> coverRef(coverGo);

    auto item = std::make_shared<Tintora::Struct::Item>("no_such_picture");
    item->categoryId = 1;
    // Has to be in place before Open, since the scene takes the picture to load from the session
    // data.
    GameSessionData::Item = item;
    GameSessionData::CollectionId = 1;
    fs::create_directories(data / "1");
    // A save from an earlier visit is planted under the name the scene would use, so that an
    // overwrite on the way out would show.
    data.Write("1/no_such_picture_free.txt", "earlier state");
    // OpenSettled would never return in time here, because Data stays null when the picture fails
    // to load. The visible dialog is the sign to wait for instead.
    Open([] {
        auto* d = FindObjectOfType<PictureLoadErrorDialog>();
        return d && d->isActive;
    });
    auto* dialog = FindObjectOfType<PictureLoadErrorDialog>();
    ASSERT_TRUE(coverRef);
    EXPECT_FALSE(coverRef->activeSelf());
    EXPECT_EQ(dialog->titleText->text(), "This picture could not be opened");
    EXPECT_EQ(dialog->messageText->text(), "Check your connection and try again later.");
    EXPECT_EQ(dialog->buttonText->text(), "Back to menu");
    EXPECT_FALSE(engine()->Data);

    // Its button: back to the menu, and nothing written over what was saved.
    auto* button = dialog->transform()->Find("Card/BackToMenuButton")->gameObject()->GetComponent<UI::Button>();
    ASSERT_TRUE(button);
    button->onClick();
    // Leaving takes a number of frames, with 600 as the limit. The dialog, the button and
    // `manager` belong to the scene being left and must not be used after this loop.
    for (int i = 0; i < 600 && !SceneManager::IsLoaded("MenuScene"); ++i) Frame();
    EXPECT_TRUE(SceneManager::IsLoaded("MenuScene"));
    EXPECT_FALSE(SceneManager::IsLoaded("ColoringScene"));
    // A late write would still be under way without this wait, and the two checks below could pass
    // too early.
    Png::WaitForEncodes();
    EXPECT_EQ(data.Read("1/no_such_picture_free.txt"), "earlier state");
    EXPECT_FALSE(fs::exists(data / "1/no_such_picture_free.png"));
}

}  // namespace

TEST_F(ToolsSceneFixture, TheDebugPanelSlidesInAndItsPicksAlternateTheTwoTestPictures) {
    OpenSettled();
    auto* tab = FindObjectOfType<DebugButton>(true);
    auto* debug = FindObjectOfType<ColoringDebugManager>(true);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(debug, nullptr);
    // A development aid: not on the user's screen.
    EXPECT_FALSE(tab->gameObject()->activeInHierarchy());
    tab->gameObject()->SetActive(true);
    // The slide moves the tab's own transform, by exactly the panel's width, so this is the
    // position to watch.
    auto* slide = static_cast<UI::RectTransform*>(tab->transform());
    const float width = tab->debugPanel->rect().width;
    ASSERT_GT(width, 0.0f);
    // The first click slides out to the full width, the second back to 0, so both directions go
    // through the same checks.
    for (const float to : {width, 0.0f}) {
        const bool wasExpanded = tab->expanded();
        tab->OnClick();
        // After 20 frames the slide must still be running and after 40 it must have arrived, so a
        // change of its duration has to stay between the two.
        for (int i = 0; i < 20; ++i) Frame();
        // Still on its way: the state turns only when it is there.
        EXPECT_EQ(tab->expanded(), wasExpanded);
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_NEAR(slide->anchoredPosition().x, to, 1e-3f);
        EXPECT_EQ(tab->expanded(), !wasExpanded);
    }

    // The pointer is kept through all three restarts, which replace the picture but keep the
    // palette object.
    FreeModePalette* palette = engine()->CurrentPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->HasActivePaletteColor());
    std::vector<std::string> picks;
    // Three picks, because two would show the alternation but not the return to the first picture.
    for (int i = 0; i < 3; ++i) {
        debug->StartNewPic();
        ASSERT_TRUE(GameSessionData::Item);
        EXPECT_EQ(GameSessionData::CollectionId, 0);
        picks.push_back(GameSessionData::Item->itemName);
        // The screen let go of the previous picture at once.
        EXPECT_EQ(manager->GetSvgRenderer()->asset(), nullptr);
        EXPECT_EQ(engine()->Data, nullptr);
        for (int f = 0; f < 5; ++f) Frame();
        // The restart let go of the palette's selection too.
        EXPECT_FALSE(palette->HasActivePaletteColor());
    }
    EXPECT_EQ(picks, (std::vector<std::string>{"1_color", "87_color", "1_color"}));
}
