// Every shipped picture, drawn as the app draws it (regions in their own colours, the raster
// front on top), against rsvg-convert's rendering of the SVG it was imported from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "StudioTestUtil.hpp"
#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Shader.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"
#include "tests/engine/vector/RenderCompare.hpp"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

constexpr int kSize = 512;
constexpr int kTolerance = 24;  // per channel, as for the hand-made fixtures
// Both floors have to be met: a picture scoring 0.98 here but 0.94 on the line art still fails,
// because 0.94 is below 0.95.
constexpr double kMinAgreement = 0.97;
constexpr double kMinInkIoU = 0.95;

struct Picture {
    int collectionId = 0;
    std::string name;
    // The path shared by the asset, its raster front and its source SVG, each below its own root
    // and with its own ending.
    std::string Key() const { return std::to_string(collectionId) + "/" + name; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Picture. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.Key(); }

std::vector<Picture> ReadContentList() {
    std::vector<Picture> pictures;
    std::ifstream f(std::string(TINTORA_SOURCE_DIR) + "/tools/content-list.txt");
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream is(line);
        Picture p;
        // Only the first two fields are needed here; whatever follows them on the line is ignored.
        if (is >> p.collectionId >> p.name) pictures.push_back(p);
    }
    return pictures;
}

// Kept after the test, one folder a picture, so a failure can be looked at.
std::string KeepImages(const Picture& p, const Image& ours, const Image& reference, const Image& diff) {
    // A fixed place under the system's temporary folder, for example
    // "tintora-shipped-render/1_fox_color", so a later failure of the same picture replaces its
    // images.
    const fs::path dir =
        fs::temp_directory_path() / "tintora-shipped-render" / (std::to_string(p.collectionId) + "_" + p.name);
    // With an error code create_directories reports a failure instead of throwing, so a folder
    // that cannot be made does not hide the scores of the failed comparison.
    std::error_code ec;
    fs::create_directories(dir, ec);
    AtomicWrite((dir / "ours.png").string(), Png::Encode(ours));
    AtomicWrite((dir / "rsvg.png").string(), Png::Encode(reference));
    AtomicWrite((dir / "diff.png").string(), Png::Encode(diff));
    return dir.string();
}

class ShippedPicturesRenderTest : public ::testing::TestWithParam<Picture> {};

TEST_P(ShippedPicturesRenderTest, AgreesWithRsvgOnItsSource) {
    const Picture& p = GetParam();
    const std::string root = TINTORA_SOURCE_DIR;
    const std::string asset = root + "/assets/content/" + p.Key() + ".asset";
    const std::string front = root + "/assets/content/" + p.Key() + "_raster_front.png";
    const std::string svg = root + "/tools/content-src/" + p.Key() + ".svg";
    // Checked first, so that a missing source is reported as such and not as a failed rendering.
    ASSERT_TRUE(fs::exists(svg)) << svg << " is missing";

    const AssetLoadResult loaded = VectorAsset::LoadFile(asset);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The source colours are needed here, since the SVG is rendered with its own fills.
    const AssetImageResult ours = RenderAssetToImage(loaded.asset, front, kSize, VectorColorsMode::Original);
    ASSERT_TRUE(ours.ok()) << ours.error;

    StudioTest::TempDir work;
    std::string error;
    // The reference is requested at the size our image came out at, not at kSize by kSize, because
    // the pixels are compared one to one and a canvas need not be square.
    const Image reference =
        VectorTest::RsvgRender(svg, ours.image.width, ours.image.height, work.Dir().string(), error);
    ASSERT_FALSE(reference.empty()) << error;

    Image diff;
    const double agreement = VectorTest::Agreement(ours.image, reference, kTolerance, &diff);
    const double iou = VectorTest::InkIoU(ours.image, reference);
    // Printed for passing pictures too, so one that is drifting towards a limit can be seen before
    // it fails.
    std::cout << "picture " << p.Key() << " agreement " << agreement << " ink-iou " << iou << "\n";
    if (agreement < kMinAgreement || iou < kMinInkIoU) {
        ADD_FAILURE() << p.Key() << ": agreement " << agreement << " (at least " << kMinAgreement << "), line-art IoU "
                      << iou << " (at least " << kMinInkIoU << "); ours.png, rsvg.png and diff.png in "
                      << KeepImages(p, ours.image, reference, diff);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedPicturesRenderTest, ::testing::ValuesIn(ReadContentList()),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             // The id in the name keeps pictures of the same name in different
                             // collections apart, as the generated test names must be unique.
                             return "c" + std::to_string(info.param.collectionId) + "_" + info.param.name;
                         });

// The raster front's material is found by name like every other shader.
TEST(ShaderLookupTest, FindsTheDistanceFieldShader) {
    const std::shared_ptr<Shader> shader = Shader::Find(DistanceFieldShader::kName);
    ASSERT_TRUE(shader);
    // Compares the pointers: the lookup by name must hand out the very object that Get returns,
    // not a second shader with the same name.
    EXPECT_EQ(shader, DistanceFieldShader::Get());
    EXPECT_EQ(shader->name(), "Sprites/DistanceField");
    EXPECT_TRUE(shader->HasProperty("_Spread"));
    // An unknown name gives a null pointer, not some default shader.
    EXPECT_FALSE(Shader::Find("Sprites/NoSuchShader"));
}

}  // namespace
