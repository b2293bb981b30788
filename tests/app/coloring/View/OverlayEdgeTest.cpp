// Overlay edges on a single-sampled target: where two fills meet they blend over about a pixel
// at any zoom, with no seam of the page between them; a multisampled target blends them by its
// samples alone, without a fringe fattening the shapes on top.
#include <gtest/gtest.h>

#include <cmath>

#include "ColoringViewSupport.hpp"
#include "app/coloring/View/FrontMeshesBatch.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringViewTest;

namespace {

VectorLayer Quad(const char* name, std::vector<Vector2> corners) {
    VectorShape s;
    s.vertices = std::move(corners);
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.UpdateBounds();
    VectorLayer layer;
    layer.name = name;
    layer.shapes.push_back(s);
    return layer;
}

// Red below, blue above, meeting on a line rising 1 in 4 through the origin.
VectorAsset SlantedPair() {
    VectorAsset a;
    a.canvas = Rect(-10, -10, 20, 20);
    a.layers.push_back(Quad("below", {{-10, -10}, {10, -10}, {10, 2.5f}, {-10, -2.5f}}));
    a.layers.push_back(Quad("above", {{-10, -2.5f}, {10, 2.5f}, {10, 10}, {-10, 10}}));
    return a;
}

bool Pure(const uint8_t* p, Color32 c) {
    return std::abs(p[0] - c.r) <= 24 && std::abs(p[1] - c.g) <= 24 && std::abs(p[2] - c.b) <= 24;
}

}  // namespace

TEST_F(OverlayFixture, FillsMeetingOnAnEdgeBlendOverAboutAPixelAtAnyZoom) {
    meshes->Init(SlantedPair(), nullptr);
    meshes->SetGradientToFrontMesh(0, {kRed, kRed});
    meshes->SetGradientToFrontMesh(1, {kBlue, kBlue});
    for (float size : {5.0f, 1.25f}) {  // 10 and 40 pixels a unit
        camera->orthographicSize = size;
        const Image shot = Shot();
        int columns = 0, blendedColumns = 0;
        for (int x = 0; x < shot.width; ++x) {
            int blended = 0;
            for (int y = 0; y < shot.height; ++y) {
                const uint8_t* p = shot.Pixel(x, y);
                if (Pure(p, kRed) || Pure(p, kBlue)) continue;
                ++blended;
                // A mix of the two fills: no white of the page shows between them.
                EXPECT_LE(p[1], 24) << "size " << size << " at " << x << "," << y;
                EXPECT_GE(p[0] + p[2], 225) << "size " << size << " at " << x << "," << y;
            }
            ++columns;
            if (blended > 0) ++blendedColumns;
            // About a pixel: the edge crosses a column within two rows.
            EXPECT_LE(blended, 3) << "size " << size << " column " << x;
        }
        EXPECT_GE(blendedColumns, columns * 7 / 10) << "size " << size;
    }
}

TEST_F(OverlayFixture, AMultisampledTargetBlendsEdgesWithoutTheFringeFatteningTheShape) {
    // A thin slanted band: 3 pixels across, 80 long; half a pixel more along both sides would
    // add a sixth to its area.
    VectorAsset a;
    a.canvas = Rect(-5, -5, 10, 10);
    a.layers.push_back(Quad("band", {{-4, -0.2f}, {4, 0.8f}, {4, 1.1f}, {-4, 0.1f}}));
    meshes->Init(a, nullptr);
    meshes->SetGradientToFrontMesh(0, {kRed, kRed});
    const double area = 8.0 * 0.3 * 100.0;  // pixels
    struct Case {
        int samples;
        double inkMin, inkMax;
    };
    for (const Case c : {Case{4, 0.95, 1.05}, Case{1, 0.95, 1.25}}) {
        camera->targetTexture = std::make_shared<RenderTexture>(100, 100, false, c.samples);
        const Image shot = Shot();
        double ink = 0;
        int partial = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const int g = shot.Pixel(x, y)[1];
                ink += (255 - g) / 255.0;
                if (g > 24 && g < 231) ++partial;
            }
        EXPECT_GE(ink, area * c.inkMin) << c.samples << " samples";
        EXPECT_LE(ink, area * c.inkMax) << c.samples << " samples";
        EXPECT_GT(partial, 60) << c.samples << " samples: the band's long sides blend";
    }
}

// Under an opaque, fully revealed overlay the picture's own shape cannot show: it is left out of
// the picture's draw, and every pixel, edges and fringes included, stays as it was.
TEST_F(OverlayFixture, AShapeUnderAnOpaqueFillIsLeftOutOfThePictureWithTheSamePixels) {
    // A fan of slanted quads around the origin, so that edges run at many angles; the picture's
    // own grey on black shows wherever it is not covered.
    auto asset = std::make_shared<VectorAsset>();
    asset->canvas = Rect(-5, -5, 10, 10);
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
        VectorLayer layer = Quad("wedge", {{0.3f * std::cos(a0), 0.3f * std::sin(a0)},
                                           {4.6f * std::cos(a0 + 0.05f), 4.3f * std::sin(a0 + 0.05f)},
                                           {4.4f * std::cos(a1 - 0.03f), 4.5f * std::sin(a1 - 0.03f)},
                                           {0.3f * std::cos(a1), 0.3f * std::sin(a1)}});
        layer.shapes[0].fill = Color32(128, 128, 128, 255);
        asset->layers.push_back(layer);
    }
    camera->backgroundColor = Color::black();
    auto* pictureGo = GameObject::Create("Picture");
    auto* picture = pictureGo->AddComponent<VectorRenderer>();
    picture->SetAsset(asset);
    meshes->pictureRenderer = picture;
    meshes->transform()->SetPosition({0, 0, -1});
    meshes->Init(*asset, nullptr);
    const Color32 colours[] = {{230, 30, 30, 255}, {30, 200, 60, 255}, {20, 40, 220, 255}, {250, 200, 0, 255}};
    for (int i = 0; i < n; ++i) meshes->SetGradientToFrontMesh(i, {colours[i % 4], colours[(i + 1) % 4]});
    meshes->SetTapPositionToFrontMesh(0, {0.2f, 0.7f});
    // Not covering: see-through at one end, half revealed, hidden, animating, left white.
    meshes->SetGradientToFrontMesh(1, {colours[1], Color32(30, 200, 60, 128)});
    meshes->SetDissolveToFrontMesh(2, 0.5f);
    meshes->SetGradientToFrontMesh(4, GradientColor::White());
    Fill(5, {3, 1}, {colours[2], colours[3]});
    Frames(3);
    ASSERT_TRUE(meshes->IsAnimating(5));
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(picture->IsLayerCovered(i)) << i;
    EXPECT_EQ(picture->CoveredLayerCount(), n - 4);

    struct Case {
        int samples;
        float size;
        Vector3 camera;
    };
    for (const Case c : {Case{1, 5.0f, {0, 0, -20}}, Case{1, 1.7f, {1.33f, -0.71f, -20}}, Case{4, 5.0f, {0, 0, -20}},
                         Case{4, 2.3f, {-0.37f, 0.52f, -20}}}) {
        SCOPED_TRACE(std::to_string(c.samples) + " samples, size " + std::to_string(c.size));
        camera->targetTexture = std::make_shared<RenderTexture>(100, 100, false, c.samples);
        camera->orthographicSize = c.size;
        camera->transform()->SetPosition(c.camera);
        const Image covered = Shot();
        picture->SetCover(nullptr);
        const Image whole = Shot();
        picture->SetCover(meshes->batch());
        ASSERT_EQ(covered.pixels.size(), whole.pixels.size());
        int differing = 0;
        for (size_t k = 0; k < covered.pixels.size(); ++k) differing += covered.pixels[k] != whole.pixels[k];
        EXPECT_EQ(differing, 0);
    }

    // A fill that turns see-through or starts animating uncovers its shape at once.
    meshes->SetGradientToFrontMesh(0, {Color32(230, 30, 30, 200), colours[0]});
    EXPECT_FALSE(picture->IsLayerCovered(0));
    Fill(3, {-3, 1}, {colours[0], colours[1]});
    EXPECT_FALSE(picture->IsLayerCovered(3));
    meshes->RemoveAllMeshes();
    EXPECT_EQ(picture->CoveredLayerCount(), 0);

    // A stray index in one shape: the picture leaves that triangle out, the overlays would not,
    // so no shape is left out at all.
    auto broken = std::make_shared<VectorAsset>(*asset);
    broken->layers[3].shapes[0].triangles.insert(broken->layers[3].shapes[0].triangles.end(), {0u, 1u, 99u});
    picture->SetAsset(broken);
    meshes->Init(*broken, nullptr);
    meshes->SetGradientToFrontMesh(0, {colours[0], colours[0]});
    EXPECT_EQ(picture->CoveredLayerCount(), 0);
}
