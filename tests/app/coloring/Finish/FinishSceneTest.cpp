// Done on the colouring scene built in-process: the finish screen, its replay, saving to the
// photo gallery, sharing and the next-picture suggestions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FinishTestSupport.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/FinishScreenBottomPanel.hpp"
#include "app/coloring/Finish/FinishScreenItemManager.hpp"
#include "app/coloring/Finish/NextPicturesPanel.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/game/GameManager.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/ui/Button.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringSceneTest;
using Tintora::Utils::GameSessionData;
namespace fs = std::filesystem;

namespace {

// Runs the finish screen inside the test process, from the Done button to the screen's ways out.
// Most tests open the scene, colour some regions and finish, then call the screen's handlers
// directly and poll with RunUntil, because replays, image writing and toasts go on over many
// frames. Pictures are judged by comparing pixels with a copy taken before Done, and files by
// decoding what was written to the gallery, preview or share path. The helpers here list gallery
// files, measure image difference and collect the suggestion tiles. Scene objects are held as raw
// pointers, so they have to be fetched again once the scene changes.
std::vector<std::string> GalleryFiles(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that does not exist yet counts as empty, so callers can poll from before the first
    // save.
    if (!fs::exists(root, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path().string());
    return out;
}

// Share of pixels that differ by more than a small tolerance.
double DifferentShare(const Image& a, const Image& b) {
    // Images that cannot be compared count as wholly different, so an empty or wrongly sized
    // picture fails every upper limit set on the result.
    if (a.width != b.width || a.height != b.height || a.empty() || b.empty()) return 1.0;
    // Each image keeps its own pixel stride, so one with alpha can be compared with one without.
    // The inner loop reads the first three channels and leaves alpha out.
    const size_t ca = static_cast<size_t>(a.channels), cb = static_cast<size_t>(b.channels);
    const size_t n = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    size_t differ = 0;
    for (size_t p = 0; p < n; ++p) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.pixels[p * ca + c]) - int(b.pixels[p * cb + c])));
        // The largest channel difference decides: 100 against 124 is a difference of 24 and
        // passes, 100 against 125 counts. This absorbs small rounding in drawing and encoding.
        if (d > 24) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(n);
}

std::vector<FinishScreenItemManager*> Tiles(FinishScreenManager* finish) {
    std::vector<FinishScreenItemManager*> out;
    Transform* parent = finish->freeModePanel->nextPicturesParent.get();
    // Children without the tile component, such as Menu, are left out, so the result can be
    // shorter than the child count. Order follows the children, and the pointers are good only
    // until the tiles are rebuilt.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* t = parent->GetChild(i)->gameObject()->GetComponent<FinishScreenItemManager>()) out.push_back(t);
    return out;
}

class FinishScene : public FinishTest::Fixture {
protected:
    // Colours enough of the picture for the replay to be offered.
    std::vector<Region> ColourMost() {
        const VectorAsset asset = TestPicture();
        // A third of the layers, rounded down, plus two: 30 layers give 12 regions. Tests that
        // need a replay assert CanShowReproduction or isReproduceColoring rather than rely on this
        // count.
        const int want = static_cast<int>(asset.layers.size() / 3) + 2;
        std::vector<Region> regions = PickRegions(asset, want);
        for (const Region& r : regions) Tap(r.world);
        Frames(90);  // the fills grow out
        return regions;
    }
    FinishImageNotification* Toast() const { return finish->finishImageNotification.get(); }
};

TEST_F(FinishScene, DoneShowsTheScreenAndTheReplayEndsOnTheFinalPicture) {
    Open();
    ColourMost();
    ASSERT_TRUE(engine()->CanShowReproduction()) << "not enough of the picture coloured for a replay";
    PreviewManager* preview = manager->GetPreviewManager();
    preview->MakePreview();
    // Held by value, because later MakePreview calls refill PreviewTexture and the comparison
    // needs the picture as it was before Done.
    const Image before = preview->PreviewTexture;
    ASSERT_FALSE(before.empty());

    engine()->OnWorkDoneButtonClick();
    bool sawReplay = false, sawScreenDuringReplay = false;
    // The replay starts and ends inside this wait, so the predicate also records what it sees on
    // the way; a check afterwards would find the flag already cleared.
    ASSERT_TRUE(RunUntil([&] {
        if (manager->isReproduceColoring) {
            sawReplay = true;
            sawScreenDuringReplay = sawScreenDuringReplay || finish->IsShowing();
        }
        return !finish->IsShowRunning();
    })) << "the finish screen got stuck";
    EXPECT_TRUE(sawReplay);
    EXPECT_TRUE(sawScreenDuringReplay);
    EXPECT_TRUE(finish->IsShowing());
    EXPECT_FALSE(manager->isReproduceColoring);
    EXPECT_TRUE(finish->finishCamera->enabled());

    // The middle panel makes room and the replay button comes back.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The show counts as over before the panel and buttons have finished moving, so their
            // end state gets a wait of its own.
            return finish->playButton->alpha > 0.99f && finish->frontCanvasGroup->interactable &&
                   std::abs(finish->middlePanel->anchoredPosition().y - FinishScreenManager::MiddlePanelTargetY) <
                       0.01f;
        },
        600));
    EXPECT_TRUE(finish->playButton->interactable);
    EXPECT_FALSE(finish->skipButton->activeSelf());
    EXPECT_NEAR(finish->middlePanel->anchoredPosition().y, FinishScreenManager::MiddlePanelTargetY, 0.5f);
    EXPECT_NEAR(finish->bottomPanel->anchoredPosition().y, -FinishScreenManager::BottomPanelPhoneY, 0.5f);
    EXPECT_TRUE(finish->frontCanvasGroup->interactable);

    preview->MakePreview();
    // Up to half a percent of the pixels may differ, which is 5,000 in a million.
    EXPECT_LT(DifferentShare(before, preview->PreviewTexture), 0.005);

    // The title is one of the nine terms, shown translated.
    const std::string& term = finish->titleTerm();
    // Nine characters of prefix and one digit from 0 to 8 make ten.
    ASSERT_EQ(term.size(), 10u);
    EXPECT_EQ(term.substr(0, 9), "Congratz/");
    EXPECT_TRUE(term[9] >= '0' && term[9] <= '8') << term;
    EXPECT_EQ(finish->congratzTitleText->text(), Localization::GetTranslation(term));
    // A raw term shown in place of its translation would fail here.
    EXPECT_NE(finish->congratzTitleText->text(), term);

    // The replay button plays it again, to the same end.
    manager->ReproduceColoring();
    EXPECT_TRUE(manager->isReproduceColoring);
    ASSERT_TRUE(RunUntil([&] { return !manager->isReproduceColoring; }));
    preview->MakePreview();
    EXPECT_LT(DifferentShare(before, preview->PreviewTexture), 0.005);
}

// A replay shows earlier states; what is saved meanwhile is still the finished picture.
TEST_F(FinishScene, SavingOrPausingDuringAReplayKeepsTheFinalPicture) {
    Open();
    ColourMost();
    PreviewManager* preview = manager->GetPreviewManager();
    preview->MakePreview();
    const Image final = preview->PreviewTexture;
    Camera* camera = preview->previewCamera.get();
    camera->targetTexture = preview->saveRT;
    // The saved picture is drawn with a different culling mask from the preview, so it needs its
    // own reference: one render through the preview camera into saveRT, read back. The mask is
    // then put back so that later previews draw their own layers.
    camera->cullingMask = PreviewManager::ImageMask;
    camera->Render();
    const Image finalSaved = preview->saveRT->ReadPixels();
    camera->cullingMask = PreviewManager::PreviewMask;
    FinishAndWait();
    ASSERT_TRUE(RunUntil([&] { return finish->frontCanvasGroup->interactable; }, 600));

    manager->ReproduceColoring();
    Frames(15);
    // Without this the save could fall before or after the replay, and the test would pass without
    // trying the case it is for.
    ASSERT_TRUE(manager->isReproduceColoring);
    finish->SaveImage();
    ASSERT_TRUE(RunUntil([&] { return !GalleryFiles(pictures.path()).empty() && Toast()->canvasGroup->alpha > 0.5f; }));
    Image saved;
    std::string error;
    ASSERT_TRUE(Png::Decode(ReadAll(GalleryFiles(pictures.path()).at(0)), saved, error)) << error;
    // The same render: a mid-replay picture differs in whole regions (0.4 % and more).
    EXPECT_LT(DifferentShare(finalSaved, saved), 0.0005);

    // Started anew, since the first replay may have ended while the save was awaited.
    manager->ReproduceColoring();
    Frames(15);
    ASSERT_TRUE(manager->isReproduceColoring);
    World::Get().SendApplicationPause(true);
    // The preview is written in the background, so the file is read only once nothing is pending.
    // It is compared with the preview copy, not with the gallery render.
    ASSERT_TRUE(RunUntil([&] { return PreviewManager::PendingCount() == 0; }));
    Image written;
    ASSERT_TRUE(Png::Decode(ReadAll(Tintora::Utils::Pathes::GetPathToCurrentPreviewFreeMode()), written, error))
        << error;
    EXPECT_LT(DifferentShare(final, written), 0.0005);
}

TEST_F(FinishScene, APauseBeforeTheReplayStartsCallsItOff) {
    Open();
    ColourMost();
    PreviewManager* preview = manager->GetPreviewManager();
    preview->MakePreview();
    const Image final = preview->PreviewTexture;
    engine()->OnWorkDoneButtonClick();
    Frames(20);  // within the second before the replay
    World::Get().SendApplicationPause(true);
    // The app resumes at once, so the frames below run as in a live app and a replay that was
    // merely postponed would still show up.
    World::Get().SendApplicationPause(false);
    // No replay starts once the wait is over: the picture stays the finished one throughout.
    for (int i = 0; i < 20; ++i) {
        Frames(15);
        preview->MakePreview();
        ASSERT_LT(DifferentShare(final, preview->PreviewTexture), 0.0005) << "frame " << (i + 1) * 15;
    }
    ASSERT_TRUE(RunUntil([&] { return finish->frontCanvasGroup->interactable; }, 600));
    EXPECT_FALSE(manager->isReproduceColoring);
}

TEST_F(FinishScene, DoneWithoutTapsStillReachesTheScreenWithoutAReplay) {
    Open();
    FinishAndWait();
    EXPECT_TRUE(finish->IsShowing());
    // With nothing coloured there is nothing to play again, so the button is hidden altogether
    // rather than disabled.
    EXPECT_FALSE(finish->playButton->gameObject()->activeSelf());
    // The front group may still be fading in at this point; the wait below makes sure it does
    // become usable.
    EXPECT_TRUE(finish->frontCanvasGroup->interactable || finish->frontCanvasGroup->alpha < 1.0f);
    ASSERT_TRUE(RunUntil([&] { return finish->frontCanvasGroup->interactable; }, 600));
}

TEST_F(FinishScene, TheSavedGalleryImageIsThePreviewRenderWithTheTappedColours) {
    Open();
    const std::vector<Region> regions = ColourMost();
    FinishAndWait();
    // Counted once the screen is up, so that the screen's own targets are in both numbers and only
    // one left over from saving would raise the second.
    const int targets = GpuObjects::Live().targets;
    finish->SaveImage();
    ASSERT_TRUE(RunUntil([&] {
        // A file can be seen in the folder while it is still being written, so the wait also asks
        // for no pending work and a visible toast before anything is decoded.
        return !GalleryFiles(pictures.path()).empty() && PreviewManager::PendingCount() == 0 &&
               Toast()->canvasGroup->alpha > 0.5f;
    }));
    // The multisampled target it was drawn in went once its pixels were read.
    EXPECT_EQ(GpuObjects::Live().targets, targets);
    const std::vector<std::string> files = GalleryFiles(pictures.path());
    ASSERT_EQ(files.size(), 1u);
    Image saved;
    std::string error;
    ASSERT_TRUE(Png::Decode(ReadAll(files[0]), saved, error)) << error;
    const Image& render = manager->GetPreviewManager()->SavedTexture;
    EXPECT_EQ(saved.width, render.width);
    EXPECT_EQ(saved.height, render.height);
    saved.channels = 4;
    const VectorAsset asset = TestPicture();
    // Comparing sizes would accept a blank picture; looking for the colour at every tapped point
    // shows that the taps reached the file.
    for (const Region& r : regions) EXPECT_TRUE(ColouredNear(saved, asset, r.world)) << r.layer;

    EXPECT_EQ(Toast()->text->text(), "Saved to your photos");
    EXPECT_TRUE(Toast()->iconSuccess->activeSelf());
    EXPECT_FALSE(Toast()->iconFailed->activeSelf());
}

TEST_F(FinishScene, AGalleryThatCannotBeWrittenShowsTheFailureToast) {
    // The pictures folder would have to live under a plain file.
    const std::string blocker = pictures / "blocker";
    // No folder can be created beneath a plain file, so the save fails for any user, including one
    // whom permission bits would not stop.
    std::ofstream(blocker) << "x";
    PhotoGallery::SetPicturesFolder(blocker + "/Pictures");
    Open();
    ColourMost();
    FinishAndWait();
    finish->SaveImage();
    ASSERT_TRUE(RunUntil([&] { return PreviewManager::PendingCount() == 0 && Toast()->canvasGroup->alpha > 0.5f; }));
    EXPECT_EQ(Toast()->text->text(), "Could not save the picture");
    EXPECT_TRUE(Toast()->iconFailed->activeSelf());
    EXPECT_FALSE(Toast()->iconSuccess->activeSelf());
    EXPECT_EQ(GalleryFiles(pictures.path()).size(), 0u);
    // The screen stays usable: a second try is answered the same way.
    EXPECT_TRUE(finish->frontCanvasGroup->interactable);
    // The first toast has to be gone before the second try, or its leftover text and alpha would
    // pass for the new answer.
    ASSERT_TRUE(RunUntil([&] { return Toast()->canvasGroup->alpha < 0.01f; }));
    finish->SaveImage();
    ASSERT_TRUE(RunUntil([&] { return Toast()->canvasGroup->alpha > 0.5f; }));
    EXPECT_EQ(Toast()->text->text(), "Could not save the picture");
}

// Searches depth first, starting with the given object itself, and returns the first match.
// Inactive objects are searched too, and a null start gives null.
GameObject* FindNamed(Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* g = FindNamed(t->GetChild(i), name)) return g;
    return nullptr;
}

TEST_F(FinishScene, OneShareSheetAtATimeAndAFailedTargetShowsTheToast) {
    Open();
    ColourMost();
    auto sheet = std::make_shared<ShareSheet>();
    FinishAndWait();
    // The test keeps its own reference to the sheet it hands over, so it can watch and press it
    // from outside. This has to happen before the first share click.
    finish->shareSheet = sheet;
    finish->OnShareClick();
    finish->OnShareClick();  // a second tap while the first is on its way
    ASSERT_TRUE(RunUntil([&] { return sheet->IsSheetShowing(); }));
    EXPECT_TRUE(finish->wasProcessShareStarted);
    // With the sheet already up and the flag still set, a further tap must leave the sheet as it
    // is.
    finish->OnShareClick();
    Frames(20);
    EXPECT_TRUE(sheet->IsSheetShowing());
    EXPECT_TRUE(fs::exists(Tintora::Utils::Pathes::GetPathToShareImage()));

    // The desktop has none of the phone's apps: only a warning.
    finish->OnShareToWhatsAppClick();
    Frames(20);

    // Saving a copy where nothing can be written fails: the toast says so and sharing is free again.
    const std::string blocker = pictures / "blocker";
    std::ofstream(blocker) << "x";
    PhotoGallery::SetPicturesFolder(blocker + "/Pictures");
    GameObject* saveAs = FindNamed(sheet->sheet()->transform(), "SaveAsButton");
    ASSERT_NE(saveAs, nullptr);
    saveAs->GetComponent<UI::Button>()->onClick();
    // The flag is what blocks further shares, so it has to clear on failure as well; otherwise one
    // failed target would end sharing for this screen.
    ASSERT_TRUE(RunUntil([&] { return !finish->wasProcessShareStarted && Toast()->canvasGroup->alpha > 0.5f; }));
    EXPECT_EQ(Toast()->text->text(), "Could not share the picture");
    EXPECT_FALSE(sheet->IsSheetShowing());
}

TEST_F(FinishScene, AShareImageThatCannotBeWrittenIsNotOfferedAndTheToastSaysSo) {
    Open();
    ColourMost();
    auto sheet = std::make_shared<ShareSheet>();
    FinishAndWait();
    finish->shareSheet = sheet;
    // A folder stands where the image goes.
    fs::create_directories(Tintora::Utils::Pathes::GetPathToShareImage() + "/in-the-way");
    finish->OnShareClick();
    ASSERT_TRUE(RunUntil([&] { return !finish->wasProcessShareStarted && Toast()->canvasGroup->alpha > 0.5f; }));
    EXPECT_EQ(Toast()->text->text(), "Could not share the picture");
    EXPECT_FALSE(sheet->IsSheetShowing());
    EXPECT_TRUE(finish->frontCanvasGroup->interactable);
}

struct SuggestionCase {
    const char* name;
    int width, height;
    size_t limit;
    int columns;
};

class FinishSuggestions : public FinishScene, public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(FinishSuggestions, TheScreenShowsTheAppObjectsSuggestionsInOrder) {
    const SuggestionCase c = GetParam();
    // The size has to be set before the scene opens. The assertion on isTablet below confirms that
    // the chosen size was taken as the device the row expects.
    Screen::SetSize(c.width, c.height);
    Open();
    Tintora::GameManager* app = Tintora::GameManager::Instance.get();
    ASSERT_NE(app, nullptr);
    // Every catalogue picture may be suggested, as in a build with offline data.
    app->config->useOfflineData = true;
    ASSERT_EQ(app->config->isTablet, c.columns == 3);
    std::vector<Tintora::Struct::ItemToSave> asked;
    // Wraps the app's own source and keeps what it returned, so the tiles are compared with the
    // very list the screen received; asking a second time might give another choice.
    finish->nextItems = [&](int cid, const std::string& name) {
        asked = app->GetNextItems(cid, name);
        return asked;
    };
    FinishAndWait();
    const auto candidates =
        app->FindRandomNotMatchingItems(GameSessionData::CollectionId, GameSessionData::Item->itemName);
    ASSERT_TRUE(candidates.has_value());
    // The list is capped by the device's limit and by what is available: on the phone, 20
    // candidates give 6 tiles and 4 candidates give 4.
    EXPECT_EQ(asked.size(), std::min(c.limit, candidates->size()));
    const std::vector<FinishScreenItemManager*> tiles = Tiles(finish);
    ASSERT_EQ(tiles.size(), asked.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->CollectionId, asked[i].collectionId) << i;
        EXPECT_EQ(tiles[i]->Item->itemName, asked[i].itemName) << i;
        // The ad badge is the gallery's icon: nothing in it to translate.
        GameObject* badge = tiles[i]->adIcon.get();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->GetComponentInChildren<UI::Text>(true), nullptr) << i;
        const UI::Image* icon = badge->GetComponent<UI::Image>();
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_NE(icon->sprite(), nullptr) << i;
        // The badge is shown for exactly those tiles that are not free.
        EXPECT_EQ(badge->activeSelf(), !tiles[i]->isFree) << i;
    }
    Transform* parent = finish->freeModePanel->nextPicturesParent.get();
    // Menu holds the first place, ahead of the suggestions.
    EXPECT_EQ(parent->GetChild(0)->gameObject()->name(), "Menu");
    EXPECT_EQ(finish->nextPicsPanel->previewsGrid->constraintCount(), c.columns);
    EXPECT_NEAR(finish->bottomPanel->anchoredPosition().y,
                -(c.columns == 3 ? FinishScreenManager::BottomPanelTabletY : FinishScreenManager::BottomPanelPhoneY),
                0.5f);
}

INSTANTIATE_TEST_SUITE_P(Devices, FinishSuggestions,
                         ::testing::Values(SuggestionCase{"Phone", 540, 960, 6, 2},
                                           SuggestionCase{"Tablet", 960, 1280, 9, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishScene, NoSuggestionsLeaveTheMenuTileAndEveryShowStartsAfresh) {
    Open();
    std::vector<Tintora::Struct::ItemToSave> next;
    // Captures the list by reference, so assigning to next later changes what the following show
    // receives without replacing the callback.
    finish->nextItems = [&](int, const std::string&) { return next; };
    FinishAndWait();
    EXPECT_TRUE(Tiles(finish).empty());
    // The way back to the gallery stays.
    UI::CanvasGroup* area = finish->freeModePanel->nextPicturePanel.get();
    EXPECT_EQ(area->alpha, 1.0f);
    EXPECT_TRUE(area->interactable);
    EXPECT_TRUE(area->blocksRaycasts);
    ASSERT_EQ(finish->freeModePanel->nextPicturesParent->childCount(), 1);
    EXPECT_EQ(finish->freeModePanel->nextPicturesParent->GetChild(0)->gameObject()->name(), "Menu");

    // Back to colouring, then Done again with three suggestions: three tiles, the Menu tile kept.
    engine()->OnBackToWorkButtonClick();
    EXPECT_FALSE(finish->IsShowing());
    EXPECT_FALSE(finish->finishCamera->enabled());
    // The tiles are only built here, not opened, so names without a picture behind them will do.
    next = {{1, Tintora::Scenes::ColoringTestAssetName}, {1, "b"}, {1, "c"}};
    FinishAndWait();
    EXPECT_EQ(Tiles(finish).size(), 3u);
    EXPECT_EQ(area->alpha, 1.0f);
    engine()->OnBackToWorkButtonClick();
    next = {{1, "d"}};
    FinishAndWait();
    // Three tiles before and one now: had the old ones been kept there would be four.
    ASSERT_EQ(Tiles(finish).size(), 1u);
    EXPECT_EQ(Tiles(finish)[0]->Item->itemName, "d");
    EXPECT_EQ(finish->freeModePanel->nextPicturesParent->GetChild(0)->gameObject()->name(), "Menu");
}

TEST_F(FinishScene, ATileOpensItsPictureInTheColouringSceneFromTheFinishPlace) {
    Open();
    ColourMost();
    const std::string name = Tintora::Scenes::ColoringTestAssetName;
    finish->nextItems = [name](int, const std::string&) {
        return std::vector<Tintora::Struct::ItemToSave>{{Tintora::Scenes::ColoringTestCollectionId, name}};
    };
    FinishAndWait();
    const std::vector<FinishScreenItemManager*> tiles = Tiles(finish);
    ASSERT_EQ(tiles.size(), 1u);
    // Cleared so that a "finish" found later can only have been set by this click.
    GameSessionData::place.clear();
    // The same picture is opened again, so its name cannot show that anything happened; a manager
    // at another address does. The old pointer is compared and not dereferenced once the scene may
    // have gone.
    GeneralColoringManager* old = manager;
    tiles[0]->itemButton->onClick();
    ASSERT_TRUE(RunUntil([&] {
        // Looked up anew on every pass, since the manager disappears with its scene. It is tested
        // for null before engine() is asked.
        manager = FindObjectOfType<GeneralColoringManager>();
        return GameSessionData::place == "finish" && manager && manager != old && engine() && engine()->Data;
    })) << "the picture was not opened";
    EXPECT_EQ(GameSessionData::Item->itemName, name);
    EXPECT_EQ(GameSessionData::CollectionId, Tintora::Scenes::ColoringTestCollectionId);
    EXPECT_FALSE(manager->finishScreenManager->IsShowing());
}

TEST_F(FinishScene, ATileWhoseAssetIsNowhereShowsTheDownloadDialogAndTheScreenStays) {
    Open();
    finish->nextItems = [](int, const std::string&) {
        return std::vector<Tintora::Struct::ItemToSave>{{Tintora::Scenes::ColoringTestCollectionId, "no_such_picture"}};
    };
    FinishAndWait();
    Tintora::Dialogs::CommonUiManager* shell = FindObjectOfType<Tintora::Dialogs::CommonUiManager>(true);
    ASSERT_NE(shell, nullptr);
    Tintora::Dialogs::DownloadingBundleDialog* dialog = shell->downloadDialog.get();
    ASSERT_NE(dialog, nullptr);
    const std::vector<FinishScreenItemManager*> tiles = Tiles(finish);
    ASSERT_EQ(tiles.size(), 1u);
    GameSessionData::place.clear();
    tiles[0]->itemButton->onClick();
    ASSERT_TRUE(RunUntil([&] { return dialog->isActive; }, 600)) << "no word to the user";
    // The dialog may come first and a scene change later, so some more frames pass before checking
    // that nothing else moved.
    Frames(60);
    EXPECT_EQ(FindObjectOfType<GeneralColoringManager>(), manager) << "the scene was left";
    // The place is recorded for a picture that really opens; a failed attempt must leave it empty.
    EXPECT_TRUE(GameSessionData::place.empty());
    EXPECT_TRUE(finish->IsShowing());
    EXPECT_TRUE(finish->frontCanvasGroup->interactable);
}

TEST_F(FinishScene, TheMenuTileGoesBackToTheGallery) {
    Open();
    FinishAndWait();
    Transform* menu = finish->freeModePanel->nextPicturesParent->GetChild(0);
    ASSERT_EQ(menu->gameObject()->name(), "Menu");
    menu->gameObject()->GetComponent<UI::Button>()->onClick();
    ASSERT_TRUE(RunUntil([&] { return !FindObjectOfType<GeneralColoringManager>(); }))
        << "still on the colouring scene";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuScene");
}

}  // namespace

namespace {

// The confetti bursts with the screen and is gone with it; the light sweep waits, crosses the
// picture and rests, and the replay puts it out.
TEST_F(FinishScene, ConfettiBurstsOnShowAndTheShineSweepsUntilAReplay) {
    Open();
    ColourMost();
    ASSERT_GE(finish->confetti.size(), 2u);
    for (auto& c : finish->confetti) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->isPlaying());
        EXPECT_FALSE(c->raycastTarget);
        // Above the picture, below the buttons.
        EXPECT_TRUE(c->transform()->IsChildOf(finish->screen->transform()));
        EXPECT_FALSE(c->transform()->IsChildOf(finish->frontCanvasGroup->transform()));
    }
    auto playing = [&] {
        int n = 0;
        // Counts the emitters that are playing and have particles in the air; each true condition
        // adds one.
        for (auto& c : finish->confetti) n += c->isPlaying() && c->particleCount() > 0;
        return n;
    };
    ASSERT_TRUE(finish->shine);
    auto* shine = static_cast<UI::RectTransform*>(finish->shine->transform());
    EXPECT_TRUE(shine->transform()->IsChildOf(finish->rawImage->transform()));
    // The resting place is noted before the first show, so the later check proves that a second
    // show starts the sweep from there again.
    const Vector2 start = shine->anchoredPosition();

    FinishAndWait();
    EXPECT_EQ(playing(), static_cast<int>(finish->confetti.size()));
    // Back to colouring in the middle of the burst: it ends with the screen.
    engine()->OnBackToWorkButtonClick();
    // Checked with no frame in between: leaving the screen has to remove the particles at once,
    // not let them fade.
    EXPECT_EQ(playing(), 0);

    FinishAndWait();
    EXPECT_EQ(playing(), static_cast<int>(finish->confetti.size()));
    EXPECT_EQ(shine->anchoredPosition(), start) << "the sweep waits at least 1.5 s";
    EXPECT_NEAR(finish->shine->color().a, 0.55f, 0.01f);
    Frames(200);  // 0.6 s of the show plus 3.3 s: past the longest wait and the sweep
    EXPECT_EQ(playing(), 0) << "the confetti lasts three seconds at most";
    // The sweep ends at this offset and stays there, and its light drops from 0.55 to 0.2 instead
    // of going out.
    EXPECT_NEAR(shine->anchoredPosition().x, 884.0f, 0.5f);
    EXPECT_NEAR(shine->anchoredPosition().y, -1005.0f, 0.5f);
    EXPECT_NEAR(finish->shine->color().a, 0.2f, 0.01f);

    manager->ReproduceColoring();
    Frames(10);
    // Ten frames are enough for the light to be out, so it does not lie over the replayed picture.
    EXPECT_LT(finish->shine->color().a, 0.01f);
}

}  // namespace

TEST_F(FinishScene, BackToColouringShowsTheWholePictureAgainWithItsTools) {
    Open();
    CustomTouchCamera* cam = manager->touchCamera.get();
    ASSERT_NE(cam, nullptr);
    const float widest = cam->widestZoom();
    const Vector3 home = cam->cam->transform()->position();
    // Zoomed in and panned before Done.
    cam->cam->orthographicSize = widest / 3.0f;
    cam->cam->transform()->SetPosition({home.x + 1.0f, home.y - 1.0f, home.z});
    FinishAndWait();
    ASSERT_TRUE(finish->IsShowing());
    // The touch camera is off while the finish screen shows, so gestures there cannot move the
    // picture behind it.
    EXPECT_FALSE(cam->isActiveAndEnabled());
    // The finish image's target, as the screen's first draw makes it.
    const int targets = GpuObjects::Live().targets;
    // A framebuffer that is not zero shows that the target already exists on the GPU and is part
    // of the count just taken.
    ASSERT_NE(finish->finishCamera->targetTexture->framebuffer(), 0u);

    engine()->OnBackToWorkButtonClick();
    Frames(3);
    EXPECT_FALSE(finish->IsShowing());
    // The same count after leaving means that going back to colouring has left no extra target
    // behind.
    EXPECT_EQ(GpuObjects::Live().targets, targets);
    EXPECT_TRUE(cam->isActiveAndEnabled());
    // The tolerance is tight on purpose: the view has to be back at its widest within three
    // frames, not still on its way there.
    EXPECT_NEAR(cam->cam->orthographicSize, widest, 1e-4f);
    EXPECT_NEAR(cam->cam->transform()->position().x, home.x, 1e-4f);
    EXPECT_NEAR(cam->cam->transform()->position().y, home.y, 1e-4f);
    EXPECT_TRUE(engine()->uiManager->isActiveUi);
}
