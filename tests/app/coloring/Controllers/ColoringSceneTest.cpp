// The colouring scene built in-process: fills, undo and the save moments, and a picture that
// cannot be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ColoringSceneTestSupport.hpp"
#include "RenderTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/PhotoGallery.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringSceneTest;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

// Runs the scene inside the test process. Open() loads it and sets manager, the test taps and runs
// frames, and FinishWrites() must come before any saved preview is read.
class ColoringSceneFixture : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        GameSessionData::Reset();
        // Each test saves into its own temporary folder, so no test starts from the colouring
        // another one left.
        Application::SetPersistentDataPath(data.path());
        // The registration outlives a single test, so it is made only if an earlier one has not
        // done it already.
        if (!SceneManager::IsRegistered("ColoringScene"))
            SceneManager::Register("ColoringScene", Tintora::Scenes::BuildColoringScene);
    }
    void TearDown() override {
        World::Get().Shutdown();
        // Encodes run in the background and finish through the main thread's queue. They are
        // waited for first and the queue is cleared after, so that no late callback lands in the
        // next test.
        Png::WaitForEncodes();
        MainThread::Clear();
        Tweens::Reset();
        Routines::Reset();
        GameSessionData::Reset();
        // The damaged-picture test points the content root into its own temporary folder, and that
        // must not carry over to the next test.
        Pathes::SetContentRoot("");
        RenderFixture::TearDown();
    }

    // Loads the scene and runs frames until `ready` holds (a guard against a hang, not a timing).
    template <class F>
    void Open(F ready) {
        SceneManager::LoadScene("ColoringScene");
        for (int i = 0; i < 5000; ++i) {
            Frame();
            // Looked up anew each frame, because the scene may not have made its manager yet.
            // `ready` is called only once there is one, so it may use freeMode() freely.
            manager = FindObjectOfType<GeneralColoringManager>();
            if (manager && ready()) return;
            // Gives loading on other threads time to move on. With 5000 rounds of 2 ms the wait
            // lasts at least 10 seconds before it is given up.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        FAIL() << "the scene did not get ready";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Background writes end on the main thread.
    static void FinishWrites() {
        // The order counts: running the queue first would miss the callbacks of encodes that are
        // still at work.
        Png::WaitForEncodes();
        MainThread::RunPending();
    }
    // Needs manager, so it is for use inside `ready` or after Open(). It can still return null
    // while the scene is being set up, which is why the `ready` conditions test it first.
    ColoringFreeModeManager* freeMode() const { return manager->coloringFreeMode.get(); }
    std::string StatePath() const { return data / "1/lion_color_free.txt"; }
    std::string PreviewPath() const { return data / "1/lion_color_free.png"; }
    Image Preview() const {
        Image image;
        std::string error;
        EXPECT_TRUE(Png::Decode(ReadAll(PreviewPath()), image, error)) << error;
        return image;
    }

    TempDir data;
    // Belongs to the world, not to the fixture; it is no longer valid once the world is shut down.
    GeneralColoringManager* manager = nullptr;
};

}  // namespace

TEST_F(ColoringSceneFixture, UndoAndRefillAreWhatTheBackMomentSaves) {
    const VectorAsset asset = TestPicture();
    const std::vector<Region> regions = PickRegions(asset, 3);
    ASSERT_EQ(regions.size(), 3u);
    // Ready once the palette has settled on its first colour.
    Open([&] { return freeMode() && freeMode()->Data && freeMode()->Data->CurrentGradient != GradientColor::White(); });
    // SetUp reset the session data and the test chose no picture, so these values were filled in
    // by the scene itself.
    ASSERT_EQ(GameSessionData::CollectionName, "Test");
    ASSERT_EQ(GameSessionData::Item->itemName, "lion_color");

    for (const Region& r : regions) manager->OnTap(r.world, CustomTouchCamera::TapOffset);
    Frames(5);
    // Each fill bursts a splash in the entry's first colour at the tap point.
    int bursting = 0;
    for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
        if (p->isPlaying()) {
            ++bursting;
            EXPECT_EQ(Color32(p->startColor), freeMode()->Data->CurrentGradient.firstColor);
        }
    EXPECT_EQ(bursting, 3);
    // Takes back the tap on region 2. It could still be redone until the next tap is recorded.
    freeMode()->DoUndo();  // while the last fill still animates
    // A second tap on a layer whose fill animates ends in the second colour.
    const GradientColor other{{40, 40, 200, 255}, {40, 40, 200, 255}};
    const GradientColor start = freeMode()->Data->CurrentGradient;
    freeMode()->Data->CurrentGradient = other;
    manager->OnTap(regions[1].world, CustomTouchCamera::TapOffset);
    // Two frames are too few for the fill to end, so the next tap meets a layer that is still
    // animating towards the other colour.
    Frames(2);
    freeMode()->Data->CurrentGradient = start;
    manager->OnTap(regions[1].world, CustomTouchCamera::TapOffset);
    // Long enough for every fill to end, which the AnimatingCount check below confirms.
    Frames(90);

    auto* meshes = freeMode()->meshesManager.get();
    EXPECT_EQ(meshes->GetGradientFrontMesh(regions[0].layer), start);
    EXPECT_EQ(meshes->GetGradientFrontMesh(regions[1].layer), start);
    EXPECT_EQ(meshes->GetGradientFrontMesh(regions[2].layer), GradientColor::White());
    EXPECT_EQ(meshes->AnimatingCount(), 0);

    manager->SaveCurrentData();
    // The path counts as pending from the save call until the encode has been finished on the main
    // thread, so the file must not be read before FinishWrites().
    EXPECT_TRUE(PreviewManager::IsPending(PreviewPath()));
    FinishWrites();
    EXPECT_FALSE(PreviewManager::IsPending(PreviewPath()));
    auto state = FreeModeStateFile::Load(StatePath());
    ASSERT_TRUE(state.has_value());
    // Undo dropped the third tap's redo as soon as a new tap came.
    ASSERT_EQ(state->taps.size(), 4u);
    // Two taps were left after the undo, on regions 0 and 1, and two refills of region 1 followed.
    // That makes four, with ids 0 to 3.
    EXPECT_EQ(state->currentTapId, 3);
    EXPECT_EQ(state->colors[static_cast<size_t>(regions[2].layer)], GradientColor::White());
    EXPECT_EQ(state->colors[static_cast<size_t>(regions[1].layer)], start);
    const Image preview = Preview();
    EXPECT_TRUE(ColouredNear(preview, asset, regions[0].world));
    EXPECT_TRUE(ColouredNear(preview, asset, regions[1].world));
    EXPECT_TRUE(WhiteNear(preview, asset, regions[2].world));
}

TEST_F(ColoringSceneFixture, TapsBeforeThePaletteGaveAColourRecordNothingWhite) {
    const VectorAsset asset = TestPicture();
    const std::vector<Region> regions = PickRegions(asset, 2);
    ASSERT_EQ(regions.size(), 2u);
    // The first frame after opening: the picture is there, the palette is still rising.
    Open([&] { return freeMode() && freeMode()->Data; });
    ASSERT_EQ(freeMode()->Data->CurrentGradient, GradientColor::White());
    int frames = 0;
    // Every frame until the palette settles on its first colour, a tap.
    while (freeMode()->Data->CurrentGradient == GradientColor::White() && frames < 600) {
        // The tap comes before the frame, so each one is made while the current gradient is still
        // white.
        manager->OnTap(regions[0].world, CustomTouchCamera::TapOffset);
        Frame();
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the palette never gave a colour";
    // If the palette had settled within a few frames, hardly any early taps would have been made
    // and the checks below would prove little.
    ASSERT_GT(frames, 10);
    EXPECT_TRUE(freeMode()->Data->PreservationData().taps.empty());
    EXPECT_EQ(freeMode()->Data->GetProgress(), 0);
    EXPECT_EQ(freeMode()->meshesManager->GetGradientFrontMesh(regions[0].layer), GradientColor::White());

    // Once it has, a tap fills with it.
    const GradientColor current = freeMode()->Data->CurrentGradient;
    manager->OnTap(regions[1].world, CustomTouchCamera::TapOffset);
    Frames(90);
    manager->SaveCurrentData();
    FinishWrites();
    auto state = FreeModeStateFile::Load(StatePath());
    ASSERT_TRUE(state.has_value());
    // Only the tap on region 1 is in the file, so the early taps on region 0 left no trace there
    // either.
    ASSERT_EQ(state->taps.size(), 1u);
    EXPECT_EQ(state->taps[0].layerId, regions[1].layer);
    EXPECT_EQ(state->colors[static_cast<size_t>(regions[1].layer)], current);
    EXPECT_EQ(state->colors[static_cast<size_t>(regions[0].layer)], GradientColor::White());
}

TEST_F(ColoringSceneFixture, DamagedPictureShowsTheErrorAndSavesNothing) {
    // Shipped content whose picture is not an asset.
    const fs::path root = fs::path(data.path()) / "content";
    fs::create_directories(root / "1");
    std::ofstream(root / "1" / "lion_color.asset") << "not an asset";
    // The catalog is built with the broken file in it and must succeed. The failure is thus met
    // only when the scene reads the picture, not when it looks it up.
    auto catalog = ContentCatalog::BuildFromFolder(root.string());
    ASSERT_TRUE(catalog.ok()) << catalog.error;
    ASSERT_TRUE(catalog.catalog.Save((root / ContentCatalog::kFileName).string()).ok);
    Pathes::SetContentRoot(root.string());
    // What an earlier session saved.
    fs::create_directories(data / "1");
    // Plain marker texts and not real saves: any write by the scene would replace them, so finding
    // them unchanged shows that nothing was saved.
    data.Write("1/lion_color_free.txt", "earlier state");
    data.Write("1/lion_color_free.png", "earlier preview");

    // The wording of the message is not checked; the first text that is not empty ends the wait.
    auto errorShown = [] {
        for (UI::Text* t : FindObjectsOfType<UI::Text>())
            if (!t->text().empty()) return true;
        return false;
    };
    Open(errorShown);
    EXPECT_FALSE(freeMode()->Data);

    // Pausing and the direct save are both tried, since either could overwrite the earlier files
    // with an empty picture.
    World::Get().SendApplicationPause(true);
    World::Get().SendApplicationPause(false);
    manager->SaveCurrentData();
    FinishWrites();
    EXPECT_EQ(data.Read("1/lion_color_free.txt"), "earlier state");
    EXPECT_EQ(data.Read("1/lion_color_free.png"), "earlier preview");
    EXPECT_FALSE(fs::exists(data / "cdata.cd"));
}

TEST_F(ColoringSceneFixture, FinishedPictureGoesToTheGalleryAndTheShareImage) {
    Open([&] { return freeMode() && freeMode()->Data; });
    // at(0) throws if no region was found, where [0] would read past the end of an empty vector.
    const Region region = PickRegions(TestPicture(), 1).at(0);
    manager->OnTap(region.world, CustomTouchCamera::TapOffset);
    Frames(60);
    // Sends the gallery to the temporary folder so that the test leaves nothing among the user's
    // pictures. The nullopt below takes this back.
    PhotoGallery::SetPicturesFolder(data / "Pictures");
    PreviewManager* preview = manager->previewManager.get();
    int saved = 0, failed = 0;
    // Both callbacks count into local variables by reference. The loop below stops at the first
    // call of either, so a failed save ends the wait as well.
    preview->OnImageSavedSuccess = [&] { ++saved; };
    preview->OnImageSavedFailed = [&] { ++failed; };
    preview->SaveImageToDevice();
    for (int i = 0; i < 5000 && saved + failed == 0; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PhotoGallery::SetPicturesFolder(std::nullopt);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(GameSessionData::isFirstSaveOnDevice);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(data / "Pictures"))
        if (e.is_regular_file()) {
            ++files;
            EXPECT_EQ(e.path().extension(), ".png");
            const std::string name = e.path().filename().string();
            // The name is hour, minute and second joined by hyphens, as in 9-5-7.png, hence
            // exactly two.
            EXPECT_EQ(std::count(name.begin(), name.end(), '-'), 2) << name;
        }
    EXPECT_EQ(files, 1);

    // The path is returned at once, before the image exists. The loop has to keep running frames,
    // because the drawing is done in them.
    const std::string path = preview->MakeSharedImage();
    EXPECT_EQ(path, Pathes::GetPathToShareImage());
    // Drawn over the next frames; readers wait from the start.
    EXPECT_TRUE(PreviewManager::IsPending(path));
    for (int i = 0; i < 5000 && PreviewManager::IsPending(path); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(preview->SharedTexture.empty());
    Image shared;
    std::string error;
    ASSERT_TRUE(Png::Decode(ReadAll(path), shared, error)) << error;
    EXPECT_EQ(shared.width, 1024);
}

TEST(PreviewManagerNames, GalleryFileNameHasNoLeadingZeros) {
    DateTime t;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    EXPECT_EQ(PreviewManager::GalleryFileName(t), "9-5-7.png");
    // Parts with two digits are kept whole, the 0 of 10 included.
    t.hour = 23;
    t.minute = 59;
    t.second = 10;
    EXPECT_EQ(PreviewManager::GalleryFileName(t), "23-59-10.png");
}
