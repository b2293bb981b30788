// The colouring scene opened, coloured and left again and again, drawn for real: what it makes
// on the GPU goes with it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ColoringSceneTestSupport.hpp"
#include "RenderTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringSceneTest;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;

namespace Engine {
// Found by gtest through the type's namespace.
std::ostream& operator<<(std::ostream& os, const GpuObjectCounts& c) {
    return os << c.textures << " textures, " << c.programs << " programs, " << c.meshes << " meshes, " << c.targets
              << " targets";
}
}  // namespace Engine

namespace {

class ColoringSceneGpuObjects : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        GameSessionData::Reset();
        Application::SetPersistentDataPath(data.path());
        if (!SceneManager::IsRegistered("ColoringScene"))
            SceneManager::Register("ColoringScene", Tintora::Scenes::BuildColoringScene);
        if (!SceneManager::IsRegistered("GpuObjectsElsewhere"))
            SceneManager::Register("GpuObjectsElsewhere", [](Scene&) {});
    }
    void TearDown() override {
        World::Get().Shutdown();
        Png::WaitForEncodes();
        MainThread::Clear();
        Tweens::Reset();
        Routines::Reset();
        GameSessionData::Reset();
        Pathes::SetContentRoot("");
        RenderFixture::TearDown();
    }
    // A frame as the app runs it, drawn at a phone's size.
    void DrawnFrame() {
        Frame();
        Renderer::RenderFrame(540, 960);
    }
    // Opens the picture, fills a few regions and draws them, saves as the back key does and
    // goes to another scene; `inside` gets the counts just before leaving.
    void OpenColourAndLeave(const std::vector<Region>& regions, GpuObjectCounts& inside) {
        SceneManager::LoadScene("ColoringScene");
        GeneralColoringManager* manager = nullptr;
        for (int i = 0; i < 5000; ++i) {
            DrawnFrame();
            manager = FindObjectOfType<GeneralColoringManager>();
            ColoringFreeModeManager* freeMode = manager ? manager->coloringFreeMode.get() : nullptr;
            if (freeMode && freeMode->Data && freeMode->Data->CurrentGradient != GradientColor::White()) break;
            manager = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_NE(manager, nullptr) << "the scene did not get ready";
        for (const Region& r : regions) manager->OnTap(r.world, CustomTouchCamera::TapOffset);
        for (int i = 0; i < 60; ++i) DrawnFrame();
        manager->SaveCurrentData();
        Png::WaitForEncodes();
        MainThread::RunPending();
        inside = GpuObjects::Live();
        SceneManager::LoadScene("GpuObjectsElsewhere");
        for (int i = 0; i < 5; ++i) DrawnFrame();
    }

    TempDir data;
};

}  // namespace

TEST_F(ColoringSceneGpuObjects, OpeningAndLeavingAPictureAgainLeavesNothingBehind) {
    const VectorAsset asset = TestPicture();
    const std::vector<Region> regions = PickRegions(asset, 3);
    ASSERT_EQ(regions.size(), 3u);
    const GpuObjectCounts before = GpuObjects::Live();
    GpuObjectCounts inside;
    // The first visit also makes what lives for the whole run (shared shaders, glyph pages).
    OpenColourAndLeave(regions, inside);
    if (HasFatalFailure()) return;
    const GpuObjectCounts afterFirst = GpuObjects::Live();
    // The picture's meshes were there and went with the scene; the preview's multisampled
    // target went as soon as its pixels were read.
    EXPECT_GT(inside.meshes, afterFirst.meshes) << inside;
    EXPECT_EQ(inside.targets, before.targets) << inside;
    EXPECT_EQ(afterFirst.targets, before.targets) << afterFirst;
    for (int visit = 2; visit <= 4; ++visit) {
        OpenColourAndLeave(regions, inside);
        if (HasFatalFailure()) return;
        EXPECT_EQ(GpuObjects::Live(), afterFirst) << "after visit " << visit;
    }
}
