// Pictures that are hard on the preparation: thousands of layers, hundreds of colours, layers
// without area or without triangles.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/PictureNumbers.hpp"
#include "engine/core/Log.hpp"
#include "tests/app/preprocessing/PlacementTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Preprocessing::PictureNumbers;
using Tintora::Utils::SvgUtils;

// Layers lie on a grid of 100 columns and 50 rows. A cell is 0.1 by 0.2 and a quad 0.09 by 0.18,
// so neighbours do not overlap and the topmost layer at a label must be the label's own.
TEST(BadPicturesTest, FiveThousandLayersOfTwoHundredColoursWithDegenerateOnesAllGetThrough) {
    const bool saved = SvgUtils::useOnlyFreeMode;
    SvgUtils::useOnlyFreeMode = false;
    VectorAsset asset;
    asset.canvas = Rect(-5, -5, 10, 10);
    for (int i = 0; i < 5000; ++i) {
        const float x = -5.0f + static_cast<float>(i % 100) * 0.1f, y = -5.0f + static_cast<float>(i / 100) * 0.2f;
        // Red alone separates the 200 colours; green wraps around in its byte. Since 200 is a
        // multiple of 50, colours such as 7, 8 and 9 occur only on degenerate layers, so the count
        // of 200 also shows that those layers are not dropped.
        const Color32 fill(static_cast<uint8_t>(i % 200), static_cast<uint8_t>((i % 200) * 7), 9, 255);
        VectorLayer layer;
        switch (i % 50) {
            case 7: layer = PlacementTest::Raw({{x, y}, {x + 0.05f, y}, {x + 0.09f, y}}, {0, 1, 2}); break;  // no area
            case 8: layer = PlacementTest::Raw({}, {}); break;                            // a shape without points
            case 9: layer = PlacementTest::Raw({{x, y}, {x + 0.09f, y}}, {0, 1}); break;  // no whole triangle
            default:
                layer = PlacementTest::Raw({{x, y}, {x + 0.09f, y}, {x + 0.09f, y + 0.18f}, {x, y + 0.18f}},
                                           {0, 1, 2, 0, 2, 3});
        }
        layer.shapes[0].fill = fill;
        asset.layers.push_back(std::move(layer));
    }
    // mkdtemp writes the final name into its argument, so this must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/tintora-bad-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    const std::string dir = pattern;
    LogCapture log;
    const auto o = PictureNumbers::InitNumbersData(asset, PictureNumbers::PathsFor(dir + "/big.asset", ""));
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(o.numbers.info.colors.size(), 200u);
    ASSERT_EQ(o.numbers.data.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const NData& d = o.numbers.data[static_cast<size_t>(i)];
        // Layers without a triangle get scale 0. The flat one has a triangle, so it gets a label
        // at the minimum of 0.005. A quad's clearance is half its width of 0.09.
        switch (i % 50) {
            case 8:
            case 9: EXPECT_EQ(d.scale, 0.0f) << i; break;
            case 7: EXPECT_EQ(d.scale, 0.005f) << i; break;
            default:
                EXPECT_NEAR(d.scale, 0.075f, 1e-4) << i;  // clearance 0.045
                EXPECT_EQ(SvgUtils::GetHighestLayerAtPoint(asset.layers, d.position), i);
        }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Very small area 7"));
    const ByNumbersData data(asset.layers, o.numbers.info, -1, nullptr);
    EXPECT_EQ(data.GetUniqueColorsCount(), 200);
    // Degenerate layers count as active too, so indices still match the layer list.
    EXPECT_EQ(data.activeLayersCount, 5000);
    std::filesystem::remove_all(dir);
    SvgUtils::useOnlyFreeMode = saved;
}
