// Every picture the app ships: it loads, has regions to colour that never overlap, and has
// its line art beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <polyclipping/clipper.hpp>

#include "app/studio/StudioCommands.hpp"
#include "engine/vector/PolygonOps.hpp"
#include "engine/vector/SdfPng.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;

namespace {

// One line of tools/content-list.txt. The id and the name together identify a picture and give its
// path under assets/content.
struct ShippedPicture {
    int collectionId = 0;
    std::string name;
    std::string code;
};

// Called by the list test and also when the parameterised tests are registered, before any test
// body runs. A list that cannot be opened gives an empty vector rather than an error; the minimum
// counts in ShippedContentListTest catch that.
std::vector<ShippedPicture> ReadContentList() {
    std::vector<ShippedPicture> pictures;
    std::ifstream f(std::string(TINTORA_SOURCE_DIR) + "/tools/content-list.txt");
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream is(line);
        ShippedPicture p;
        // A line needs all three fields to count; a shorter one is skipped without a message.
        if (is >> p.collectionId >> p.name >> p.code) pictures.push_back(p);
    }
    return pictures;
}

std::string AssetPath(const ShippedPicture& p) {
    return std::string(TINTORA_SOURCE_DIR) + "/assets/content/" + std::to_string(p.collectionId) + "/" + p.name +
           ".asset";
}

// Half the cross product of two edges, so the sign tells the winding: (0,0), (2,0), (0,2) gives 2,
// and with the last two points swapped -2. The coordinates are widened to double before they are
// subtracted, which keeps small triangles accurate.
double TriangleArea(const Engine::Vector2& a, const Engine::Vector2& b, const Engine::Vector2& c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

class ShippedContentTest : public ::testing::TestWithParam<ShippedPicture> {};

}  // namespace

TEST(ShippedContentListTest, ListsAboutFortyPicturesOverSeveralCollections) {
    auto pictures = ReadContentList();
    std::set<int> collections;
    std::set<std::string> keys;
    for (const auto& p : pictures) {
        collections.insert(p.collectionId);
        // The key holds the collection id as well, so the same name may appear in two collections
        // but not twice in one.
        EXPECT_TRUE(keys.insert(std::to_string(p.collectionId) + "/" + p.name).second) << p.name << " twice";
    }
    // Lower bounds rather than exact counts, so pictures can be added without touching this test.
    EXPECT_GE(pictures.size(), 35u);
    EXPECT_GE(collections.size(), 5u);
}

TEST_P(ShippedContentTest, LoadsWithDisjointRegionsAndARasterFront) {
    const ShippedPicture& p = GetParam();
    const std::string path = AssetPath(p);
    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Engine::VectorAsset& asset = loaded.asset;
    EXPECT_GE(asset.ActiveLayerCount(), 3);
    EXPECT_EQ(asset.ActiveLayerCount(), static_cast<int>(asset.layers.size())) << "line art kept as a layer";

    // Disjoint: the triangle areas of all regions add up to the area they cover together.
    double sum = 0;
    // Area that two regions share is counted twice in the sum but once in the union. Two unit
    // squares that overlap by half give a sum of 2 and a union of 1.5, far outside the tolerance
    // of 0.000025 used below for that area.
    ClipperLib::Clipper clipper;
    for (const auto& layer : asset.layers) {
        for (const auto& shape : layer.shapes) {
            // The indices come in threes. Writing the bound as t + 2 < size() also keeps an empty
            // list from wrapping below zero.
            for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
                const auto& a = shape.vertices[shape.triangles[t]];
                const auto& b = shape.vertices[shape.triangles[t + 1]];
                const auto& c = shape.vertices[shape.triangles[t + 2]];
                const double area = TriangleArea(a, b, c);
                sum += std::fabs(area);
                ClipperLib::Path tri = {Engine::PolygonOps::ToInt(a.x, a.y), Engine::PolygonOps::ToInt(b.x, b.y),
                                        Engine::PolygonOps::ToInt(c.x, c.y)};
                // All triangles must wind the same way. Under the non-zero rule two overlapping
                // triangles of opposite winding add up to 0 and would vanish from the union.
                if (area < 0) ClipperLib::ReversePath(tri);
                clipper.AddPath(tri, ClipperLib::ptSubject, true);
            }
        }
    }
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    const double unionArea = Engine::PolygonOps::Area(united);
    // Without this, an asset that covers nothing would pass the next check with 0 against 0.
    EXPECT_GT(unionArea, 1.0) << "regions cover almost nothing";
    EXPECT_NEAR(sum, unionArea, 1e-5 * unionArea + 1e-5) << "regions overlap";

    const std::string front = Tintora::Studio::StudioCommands::RasterFrontPathFor(path);
    Engine::SdfPngInfo info = Engine::ReadSdfPngInfoFile(front);
    ASSERT_TRUE(info.ok()) << front << ": " << info.error;
    EXPECT_TRUE(info.isDistanceField);
    // The longer side is fixed, whichever it is; the shorter one follows from the canvas.
    EXPECT_EQ(std::max(info.width, info.height), 2048);
    // The image spans the canvas: the same aspect.
    EXPECT_NEAR(double(info.width) / info.height, asset.canvas.width / asset.canvas.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedContentTest, ::testing::ValuesIn(ReadContentList()),
                         [](const ::testing::TestParamInfo<ShippedPicture>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each one unique, so collection 1 and fox_color
                             // become "c1_fox_color".
                             return "c" + std::to_string(info.param.collectionId) + "_" + info.param.name;
                         });
