/*
 * Builds the colouring scene inside the test process, steps it frame by frame until its engine and
 * line art are ready, and keeps pointers to its manager and finish screen. Open relies on the
 * names SetUp registers, and Tap and FinishAndWait rely on the pointers Open fills in. Both waits
 * go through RunUntil, so a scene or a show that never settles ends as a failed assertion rather
 * than an endless loop.
 */
#pragma once
// The colouring scene built in-process with its finish screen, on a virtual clock.
#include <chrono>
#include <functional>
#include <thread>

#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "ToolsTestSupport.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "engine/core/Scene.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Png.hpp"
#include "engine/services/PhotoGallery.hpp"

namespace FinishTest {

class Fixture : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        ToolsTest::Fixture::SetUp();
        Engine::Application::SetPersistentDataPath(data.path());
        Engine::PhotoGallery::SetPicturesFolder(pictures.path());
        Engine::Localization::SetFolder(Tintora::Utils::Pathes::AssetsFolder() + "/l10n");
        Engine::Localization::SetLanguage("English");
        // The check lets SetUp run again for the next test in the same process without registering
        // the name twice.
        if (!Engine::SceneManager::IsRegistered("ColoringScene"))
            Engine::SceneManager::Register("ColoringScene", Tintora::Scenes::BuildColoringScene);
        if (!Engine::SceneManager::IsRegistered("MenuScene"))
            Engine::SceneManager::Register("MenuScene", [](Engine::Scene&) {});
    }
    void TearDown() override {
        Engine::World::Get().Shutdown();
        // The temporary folders are members and outlive TearDown, so encodes still running have a
        // place to write until this wait returns.
        Engine::Png::WaitForEncodes();
        Engine::PhotoGallery::SetPicturesFolder(std::nullopt);
        Engine::Localization::Reset();
        ToolsTest::Fixture::TearDown();
    }
    // Runs frames until `done` holds; false after a generous guard against a hang.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            // Frames advance virtual time only, while workers need real time. At the default limit
            // the sleeps add up to at least 4000 x 0.3 ms = 1.2 s.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The last frame may be the one that met the condition.
        return done();
    }
    // A failed ASSERT returns from this helper only; the calling test goes on unless it checks for
    // a fatal failure itself.
    void Open() {
        Engine::SceneManager::LoadScene("ColoringScene");
        ASSERT_TRUE(RunUntil([&] {
            manager = Engine::FindObjectOfType<Tintora::Coloring::GeneralColoringManager>();
            // The line art too: it is decoded on a worker and lands when it is ready, and a
            // picture taken before would lack it.
            return manager && engine() && engine()->Data &&
                   engine()->Data->CurrentGradient != Tintora::Coloring::GradientColor::White() &&
                   manager->surroundManager && !manager->surroundManager->IsLoading();
        })) << "the scene did not get ready";
        finish = manager->finishScreenManager.get();
        ASSERT_NE(finish, nullptr);
    }
    Tintora::Coloring::ColoringFreeModeManager* engine() const {
        return manager ? manager->coloringFreeMode.get() : nullptr;
    }
    void Tap(Engine::Vector2 world) { manager->OnTap(world, Tintora::Coloring::CustomTouchCamera::TapOffset); }
    // Done, then frames until the bottom panel has arrived.
    void FinishAndWait() {
        engine()->OnWorkDoneButtonClick();
        // Without this check a show that never began would satisfy the wait below at once.
        ASSERT_TRUE(finish->IsShowRunning());
        ASSERT_TRUE(RunUntil([&] { return !finish->IsShowRunning(); })) << "the finish screen got stuck";
    }

    TempDir data;
    TempDir pictures;
    Tintora::Coloring::GeneralColoringManager* manager = nullptr;
    Tintora::Coloring::FinishScreenManager* finish = nullptr;
};

}  // namespace FinishTest
