// The colouring screen as the single-sampled window of a software GL shows it, at 1x: where two
// fills meet without a line, the pixels along the edge blend the two colours as rsvg-convert's
// rendering of the same picture does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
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
#include "engine/content/ContentCatalog.hpp"
#include "engine/core/Application.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/SvgImport.hpp"
#include "tests/engine/vector/RenderCompare.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

using RenderTest::Rgb;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kTolerance = 24;

// Slanted straight edges and a round one; no line art. Drawn in this order, later shapes on top.
const char* kPaths = R"(
  <path d="M0 0 L100 0 L100 37 L0 83 Z" fill="#ff0000"/>
  <path d="M0 83 L100 37 L100 100 L0 100 Z" fill="#0000ff"/>
  <path d="M60 0 L100 0 L100 20 Z" fill="#00ff00"/>
  <circle cx="32" cy="62" r="17" fill="#ffcc00"/>)";

const Rgb kFills[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 204, 0}};

bool Close(const uint8_t* p, const Rgb& c) {
    return std::abs(p[0] - c.r) <= kTolerance && std::abs(p[1] - c.g) <= kTolerance &&
           std::abs(p[2] - c.b) <= kTolerance;
}
// Neither one of the fills nor the white page: a pixel an edge passes through.
bool Blended(const uint8_t* p) {
    for (const Rgb& c : kFills)
        if (Close(p, c)) return false;
    return !Close(p, {255, 255, 255});
}

class ScreenEdge : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        GameSessionData::Reset();
        Application::SetPersistentDataPath(data.path());
        if (!SceneManager::IsRegistered("ColoringScene"))
            SceneManager::Register("ColoringScene", Tintora::Scenes::BuildColoringScene);
        // The shared window, opened again at phone size (an offscreen window keeps the size it
        // was made with).
        ReopenWindow(kWidth, kHeight);
        // Answered in an earlier run: no consent form over the screen.
        Prefs::SetInt(ConsentService::kAnswerKey, static_cast<int>(ConsentService::Answer::Accepted));
    }
    void TearDown() override {
        World::Get().Shutdown();
        Png::WaitForEncodes();
        MainThread::Clear();
        Tweens::Reset();
        Routines::Reset();
        GameSessionData::Reset();
        Pathes::SetContentRoot("");
        Prefs::DeleteKey(ConsentService::kAnswerKey);
        ReopenWindow(oldWidth_, oldHeight_);
        RenderFixture::TearDown();
    }
    void ReopenWindow(int width, int height) {
        Window& window = RenderTest::Gl().window;
        if (!oldWidth_) oldWidth_ = window.width(), oldHeight_ = window.height();
        window.Close();
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }

    TempDir data;
    int oldWidth_ = 0, oldHeight_ = 0;
};

TEST_F(ScreenEdge, FillsMeetingWithoutALineBlendOnScreenAsInRsvgConvertsRendering) {
    Window& window = RenderTest::Gl().window;
    ASSERT_EQ(window.drawableWidth(), kWidth);
    ASSERT_EQ(window.drawableHeight(), kHeight);

    // The picture as the screen's test picture, shipped content of its own.
    const fs::path root = fs::path(data.path()) / "content";
    fs::create_directories(root / "1");
    const std::string svg = data / "edges.svg";
    ASSERT_TRUE(
        AtomicWrite(
            svg,
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)") +
                kPaths + "</svg>")
            .ok);
    const SvgImportResult imported = ImportSvgFile(svg);
    ASSERT_TRUE(imported.ok()) << imported.error;
    ASSERT_EQ(imported.asset.layers.size(), 4u);
    ASSERT_TRUE(imported.asset.Save((root / "1" / "lion_color.asset").string()).ok);
    auto catalog = ContentCatalog::BuildFromFolder(root.string());
    ASSERT_TRUE(catalog.ok()) << catalog.error;
    ASSERT_TRUE(catalog.catalog.Save((root / ContentCatalog::kFileName).string()).ok);
    Pathes::SetContentRoot(root.string());

    SceneManager::LoadScene("ColoringScene");
    GeneralColoringManager* manager = nullptr;
    auto ready = [&] {
        manager = FindObjectOfType<GeneralColoringManager>();
        ColoringFreeModeManager* f = manager ? manager->coloringFreeMode.get() : nullptr;
        return f && f->Data && f->Data->CurrentGradient != GradientColor::White();
    };
    for (int i = 0; i < 5000 && !ready(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ready()) << "the screen did not get ready";
    // Every region filled with its own colour, as the picture has it.
    ColoringFreeModeManager* freeMode = manager->coloringFreeMode.get();
    for (const ColoringSceneTest::Region& r : ColoringSceneTest::PickRegions(imported.asset, 4)) {
        const Color32 fill = imported.asset.layers[static_cast<size_t>(r.layer)].shapes.front().fill;
        freeMode->Data->CurrentGradient = {fill, fill};
        manager->OnTap(r.world, CustomTouchCamera::TapOffset);
    }
    for (int i = 0; i < 120; ++i) Frame();
    ASSERT_EQ(freeMode->meshesManager->AnimatingCount(), 0);
    // The picture's white shapes under the four opaque fills are left out of its draw.
    EXPECT_EQ(manager->GetSvgRenderer()->CoveredLayerCount(), 4);

    Renderer::RenderFrame(kWidth, kHeight);
    const Image screen = window.ReadPixels();
    ASSERT_EQ(screen.width, kWidth);

    // The same picture placed where the screen shows it, for rsvg-convert.
    Camera* camera = manager->touchCamera->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // Document point (x, y) -> world (x / 10 - 5, 5 - y / 10) -> screen, y down.
    auto place = [&](float x, float y) {
        const Vector3 p = camera->WorldToScreenPoint({x / 10.0f - 5.0f, 5.0f - y / 10.0f, 0.0f});
        return Vector2(p.x, static_cast<float>(kHeight) - p.y);
    };
    const Vector2 o = place(0, 0), e = place(100, 100);
    const float scale = (e.x - o.x) / 100.0f;
    ASSERT_GT(scale, 2.0f) << "the picture is too small on the screen to have edges";
    char transform[128];
    std::snprintf(transform, sizeof transform, "matrix(%.5f 0 0 %.5f %.5f %.5f)", scale, (e.y - o.y) / 100.0f, o.x,
                  o.y);
    const std::string placed = data / "placed.svg";
    ASSERT_TRUE(AtomicWrite(placed, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) +
                                        "\" height=\"" + std::to_string(kHeight) + "\"><g transform=\"" + transform +
                                        "\">" + kPaths + "</g></svg>")
                    .ok);
    std::string error;
    const Image reference = VectorTest::RsvgRender(placed, kWidth, kHeight, data.path(), error);
    ASSERT_FALSE(reference.empty()) << error;

    // Inside the picture, off its border with the page and below the buttons over its top.
    int edgePixels = 0, blended = 0, likeReference = 0;
    for (int y = std::max(static_cast<int>(o.y) + 3, kHeight / 10); y < static_cast<int>(e.y) - 3; ++y)
        for (int x = static_cast<int>(o.x) + 3; x < static_cast<int>(e.x) - 3; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const uint8_t* r = reference.Pixel(x, y);
            const uint8_t* s = screen.Pixel(x, y);
            if (!Blended(r)) continue;
            ++edgePixels;
            if (Blended(s)) ++blended;
            if (std::abs(s[0] - r[0]) <= 64 && std::abs(s[1] - r[1]) <= 64 && std::abs(s[2] - r[2]) <= 64)
                ++likeReference;
        }
    if (blended < edgePixels * 7 / 10) {
        VectorTest::KeepForDebugging(screen, "screen-edges.png");
        VectorTest::KeepForDebugging(reference, "screen-edges-rsvg.png");
    }
    ASSERT_GT(edgePixels, 300) << "the reference has its blended edges";
    EXPECT_GE(blended, edgePixels * 7 / 10) << blended << " of " << edgePixels;
    EXPECT_GE(likeReference, edgePixels * 6 / 10) << likeReference << " of " << edgePixels;
}

}  // namespace
