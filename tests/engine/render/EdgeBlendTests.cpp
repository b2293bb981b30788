// Where two fills meet without a line, a multisampled target (what previews, the shared and the
// saved image are drawn into) blends the two colours along the edge as rsvg-convert does; a
// single-sampled one leaves the stair steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/SvgImport.hpp"
#include "engine/vector/VectorRenderer.hpp"
#include "tests/engine/vector/RenderCompare.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {

constexpr int kSize = 200;
constexpr int kTolerance = 24;

// Red above, blue below, meeting on a slanted edge, and a green wedge against both.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <path d="M0 0 L100 0 L100 37 L0 83 Z" fill="#ff0000"/>
  <path d="M0 83 L100 37 L100 100 L0 100 Z" fill="#0000ff"/>
  <path d="M60 0 L100 0 L100 20 Z" fill="#00ff00"/>
</svg>)";

bool Close(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= kTolerance && std::abs(p[1] - g) <= kTolerance && std::abs(p[2] - b) <= kTolerance;
}
// Neither of the fills nor the white paper: a pixel the edge passes through.
bool Blended(const uint8_t* p) {
    return !Close(p, 255, 0, 0) && !Close(p, 0, 0, 255) && !Close(p, 0, 255, 0) && !Close(p, 255, 255, 255);
}

class EdgeBlend : public RenderFixture {
protected:
    struct Outcome {
        int edgePixels = 0;  // blended in rsvg-convert's rendering
        int blended = 0;     // of those, blended in ours too
        int likeReference =
            0;  // of those, within 64 a channel (four samples give five levels) of rsvg-convert's colour
    };

    Outcome Compare(int samples) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("tintora-edge-blend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string svg = (dir / "edges.svg").string();
        EXPECT_TRUE(AtomicWrite(svg, kSvg).ok);
        const SvgImportResult imported = ImportSvgFile(svg);
        EXPECT_TRUE(imported.ok()) << imported.error;

        GameObject* picture = GameObject::Create("Picture");
        picture->AddComponent<VectorRenderer>()->SetAsset(imported.asset);
        GameObject* camGo = GameObject::Create("EdgeCamera");
        const Rect canvas = imported.asset.canvas;
        camGo->transform()->SetPosition({canvas.center().x, canvas.center().y, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetEnabled(false);
        cam->orthographicSize = canvas.height * 0.5f;
        cam->backgroundColor = Color::white();
        cam->targetTexture = std::make_shared<RenderTexture>(kSize, kSize, true, samples);
        cam->Render();
        const Image ours = cam->targetTexture->ReadPixels();

        std::string error;
        const Image reference = VectorTest::RsvgRender(svg, kSize, kSize, dir.string(), error);
        std::filesystem::remove_all(dir);
        EXPECT_FALSE(reference.empty()) << error;
        Outcome out;
        if (reference.empty() || ours.width != kSize || ours.height != kSize) return out;
        for (size_t i = 0; i < static_cast<size_t>(kSize) * kSize; ++i) {
            const uint8_t* r = &reference.pixels[i * 3];
            const uint8_t* o = &ours.pixels[i * 3];
            if (!Blended(r)) continue;
            ++out.edgePixels;
            if (Blended(o)) ++out.blended;
            if (std::abs(o[0] - r[0]) <= 64 && std::abs(o[1] - r[1]) <= 64 && std::abs(o[2] - r[2]) <= 64)
                ++out.likeReference;
        }
        return out;
    }
};

TEST_F(EdgeBlend, MultisampledTargetsBlendFillEdgesLikeRsvgAndSingleSampledOnesDoNot) {
    const Outcome msaa = Compare(4);
    ASSERT_GT(msaa.edgePixels, 150) << "the reference has its blended edges";
    EXPECT_GE(msaa.blended, msaa.edgePixels * 7 / 10) << msaa.blended << " of " << msaa.edgePixels;
    EXPECT_GE(msaa.likeReference, msaa.edgePixels * 6 / 10) << msaa.likeReference << " of " << msaa.edgePixels;

    World::Get().Shutdown();
    const Outcome plain = Compare(1);
    EXPECT_LT(plain.blended, plain.edgePixels * 2 / 10) << "single-sampled edges are hard: the check above means it";
}

TEST_F(EdgeBlend, AMultisampledTargetReadsBackInBandsAndAsATextureAlike) {
    auto rt = std::make_shared<RenderTexture>(64, 64, false, 4);
    camera->targetTexture = rt;
    AddSquare("Square", Color::red(), {0, 0, 0}, 1.3f);
    camera->Render();
    const Image whole = rt->ReadPixels();
    ASSERT_EQ(whole.width, 64);
    // Two bands read one after the other give the same rows as the whole.
    std::vector<uint8_t> rgba(64 * 64 * 4);
    ASSERT_TRUE(rt->ReadRgba(0, 20, rgba.data()));
    ASSERT_TRUE(rt->ReadRgba(20, 44, rgba.data() + 20 * 64 * 4));
    const Image banded = RenderTexture::RgbFromGl(rgba.data(), 64, 64);
    EXPECT_EQ(banded.pixels, whole.pixels);
    // Drawn again after a read: the next read shows the new drawing.
    camera->backgroundColor = Color::blue();
    camera->Render();
    EXPECT_EQ(At(rt->ReadPixels(), 1, 1), (Rgb{0, 0, 255}));
}

}  // namespace
