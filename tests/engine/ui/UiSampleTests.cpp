// The UI sample scene drawn headless on a phone-sized window and saved as PNG files for a
// reviewer to look at (the folder is printed and kept).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/ui/GridAdapter.hpp"
#include "engine/ui/RecyclerView.hpp"
#include "engine/ui/Text.hpp"
#include "sample/UiSampleScene.hpp"

using namespace Engine;

namespace {

class UiSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = 540;
        settings.height = 960;
        settings.headless = true;
        std::string error;
        window = new Window();
        ASSERT_TRUE(window->Open(settings, error)) << error;
    }
    static void TearDownTestSuite() {
        window->Close();
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        World::Get().Shutdown();
        MainThread::Clear();
        clock = std::make_shared<VirtualClock>();
        Time::Reset(clock);
        Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        std::string dir = (std::filesystem::temp_directory_path() / "tintora-ui-sample-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        folder = dir;
    }
    void TearDown() override {
        World::Get().Shutdown();
        MainThread::Clear();
    }

    Image Frame() {
        clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World& w = World::Get();
        w.FrameStart();
        w.UpdatePhase();
        w.LateUpdatePhase();
        Renderer::RenderFrame(window->drawableWidth(), window->drawableHeight());
        Image shot = window->ReadPixels();
        w.EndOfFrame();
        return shot;
    }

    // Written whole under a temporary name, then renamed into place.
    void Save(const Image& shot, const std::string& name) {
        const std::string png = Png::Encode(shot);
        ASSERT_FALSE(png.empty());
        const std::string path = folder + "/" + name, temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary);
            out << png;
        }
        std::filesystem::rename(temp, path);
        std::printf("UI sample screenshot: %s\n", path.c_str());
    }

    // Pixel at screen coordinates with the origin at the bottom left.
    static const uint8_t* Px(const Image& shot, int x, int y) { return shot.Pixel(x, shot.height - 1 - y); }

    static inline Window* window = nullptr;
    std::shared_ptr<VirtualClock> clock;
    std::string folder;
};

Transform* FindPath(const std::string& path) {
    for (GameObject* root : AllRootObjects())
        if (root->name() == "Canvas") return root->transform()->Find(path);
    return nullptr;
}

TEST_F(UiSampleTest, DrawsTheSceneWithARecycledGrid) {
    UiSample::Register();
    SceneManager::LoadScene(UiSample::kSceneName);
    Image shot;
    for (int i = 0; i < 3; ++i) shot = Frame();
    Save(shot, "ui_sample.png");

    Transform* view = FindPath("ScrollView");
    ASSERT_NE(view, nullptr);
    auto* grid = dynamic_cast<UI::RecyclerView*>(view->gameObject()->GetComponent<UI::RecyclerView>());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetItemsCount(), UiSample::kCells);
    // 1,000 cells, a screenful of rows alive.
    EXPECT_GE(grid->VisibleItemsCount(), 4);
    EXPECT_LE(grid->HoldersCount(), 6 + grid->BaseParameters().recycleBinCapacity);

    // Both texts drew ink in their rows (white on the dark background).
    for (const char* name : {"Arabic", "Japanese"}) {
        SCOPED_TRACE(name);
        Rect r;
        ASSERT_TRUE(static_cast<UI::RectTransform*>(FindPath(name))->GetScreenRect(r));
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (Px(shot, x, y)[0] > 200 && Px(shot, x, y)[1] > 200) ++ink;
        EXPECT_GT(ink, 100);
    }

    // Scrolled to the last cell, the grid shows it and is still a screenful of rows.
    grid->ScrollTo(UiSample::kCells - 1, 1.0f, 1.0f);
    for (int i = 0; i < 2; ++i) shot = Frame();
    Save(shot, "ui_sample_end.png");
    EXPECT_NEAR(grid->GetNormalizedPosition(), 0.0, 0.001);  // the bottom padding stays below the last row
    EXPECT_LE(grid->HoldersCount(), 6 + grid->BaseParameters().recycleBinCapacity);
}

}  // namespace
