// The ".asset" file: a round trip keeps everything; damaged or foreign bytes are rejected with
// a reason and never read out of bounds.
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "VectorTestUtil.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {
// Builds the fixture whose exact sizes the byte offsets and header checks further down rely on: 3
// layers, 3 shapes, 4 + 4 + 0 vertices, 6 + 6 + 0 indices and 4 + 7 + 0 name bytes, 287 bytes once
// written. Adding a layer, a shape or even a letter to a name moves those offsets.
VectorAsset SmallAsset() {
    VectorAsset a;
    a.canvas = Rect(-5, -2.5f, 10, 5);
    VectorLayer l1;
    l1.name = "face";
    VectorShape s;
    s.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.fill = Color32(10, 20, 30, 40);
    s.depth = 1.5f;
    s.UpdateBounds();
    l1.shapes.push_back(s);
    VectorShape deep = s;
    deep.depth = 5000;
    // Moves one corner so that the bounds grow to 2 by 3 and differ from the first shape's. A
    // reader that mixed up the two shape records would then fail the comparison.
    deep.vertices[2] = {2, 3};
    deep.UpdateBounds();
    l1.shapes.push_back(deep);
    VectorLayer l2;
    l2.name = "\xC3\xA9toile";  // UTF-8 kept as bytes
    VectorLayer l3;             // a layer without shapes
    l3.name = "";
    // A default shape has a record in the file but adds no vertices and no indices, so the loader
    // has to accept zero counts.
    VectorShape empty;
    l2.shapes.push_back(empty);
    a.layers = {l1, l2, l3};
    return a;
}

// Compares exactly, floats included, since a round trip should change no bits. The size checks are
// ASSERTs because the loops index both sides by the sizes of a. An ASSERT returns from this helper
// only, so the calling test carries on with its next asset.
void ExpectSame(const VectorAsset& a, const VectorAsset& b) {
    EXPECT_EQ(a.canvas, b.canvas);
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (size_t i = 0; i < a.layers.size(); ++i) {
        EXPECT_EQ(a.layers[i].name, b.layers[i].name);
        ASSERT_EQ(a.layers[i].shapes.size(), b.layers[i].shapes.size());
        for (size_t j = 0; j < a.layers[i].shapes.size(); ++j) {
            const VectorShape &x = a.layers[i].shapes[j], &y = b.layers[i].shapes[j];
            EXPECT_EQ(x.bounds, y.bounds);
            EXPECT_EQ(x.vertices, y.vertices);
            EXPECT_EQ(x.triangles, y.triangles);
            EXPECT_EQ(x.fill, y.fill);
            EXPECT_EQ(x.depth, y.depth);
        }
    }
}

TEST(AssetFileTest, RoundTripThroughAFileKeepsEverything) {
    TempDir dir;
    const SvgImportResult imported = ImportSvg(ReadFixture("overlap.svg"), NoField());
    ASSERT_TRUE(imported.ok());
    // All three go to the same path, so the second and third saves also have to replace an
    // existing file. The default asset, with no layers at all, must load as a success and not as
    // an error.
    for (const VectorAsset& asset : {SmallAsset(), imported.asset, VectorAsset()}) {
        const std::string path = dir.Path("picture.asset");
        const FileResult saved = asset.Save(path);
        ASSERT_TRUE(saved.ok) << saved.error;
        const AssetLoadResult loaded = VectorAsset::LoadFile(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        ExpectSame(asset, loaded.asset);
    }
    // Nothing but the file itself is left in the folder.
    int files = 0;
    // One entry after three saves shows that replacing the file leaves no temporary file behind.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path(""))) ++files;
    EXPECT_EQ(files, 1);
}

TEST(AssetFileTest, TruncatedFilesAreRejectedAtEveryLength) {
    const std::string bytes = SmallAsset().ToBytes();
    ASSERT_TRUE(VectorAsset::LoadBytes(bytes).ok());
    // Cuts at 0, 7, 14 and so on up to 280 of the 287 bytes. Seven shares no factor with the 4-
    // and 8-byte fields, so the cuts fall at varying places inside records and not just on their
    // borders.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // A copy of exactly the cut length, so that the sanitizer sees any read past it.
        const std::string part = bytes.substr(0, cut);
        const AssetLoadResult r = VectorAsset::LoadBytes(part);
        EXPECT_FALSE(r.ok()) << cut;
        EXPECT_FALSE(r.error.empty()) << cut;
        EXPECT_TRUE(r.asset.layers.empty()) << cut;
    }
    // The two near misses: one byte short and one byte too many. The size has to match exactly,
    // and each direction has its own message.
    EXPECT_NE(VectorAsset::LoadBytes(bytes.substr(0, bytes.size() - 1)).error.find("truncated"), std::string::npos);
    EXPECT_NE(VectorAsset::LoadBytes(bytes + "x").error.find("after the end"), std::string::npos);
}

// Byte offsets in the file of SmallAsset(): header 44, three layer records of 8, shape records
// of 32, the names, the vertices, then the indices.
constexpr size_t kLayersAt = 44, kShapesAt = kLayersAt + 3 * 8;
// Works out to names at 164, vertices at 175 and indices at 239. The names are not padded, so the
// vertices and indices start at odd offsets.
constexpr size_t kNamesAt = kShapesAt + 3 * 32, kVerticesAt = kNamesAt + 4 + 7, kIndicesAt = kVerticesAt + 8 * 8;

// Overwrites four bytes in place. It uses memcpy because offsets such as 239 are not aligned for a
// uint32_t. The value goes in with the host's byte order, which has to match the file's
// little-endian one, and at + 4 must not exceed the size.
void PutU32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Each case damages a fresh copy of a good file in one way and expects a fragment of the message,
// so a file rejected for some other reason still fails the test.
TEST(AssetFileTest, DamagedOrForeignBytesAreRejectedWithAReason) {
    const std::string good = SmallAsset().ToBytes();
    // Ties the offset constants to the real output. If the layout or the fixture changes, the test
    // stops here and does not go on to patch the wrong fields.
    ASSERT_EQ(good.size(), kIndicesAt + 12 * 4);
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"wrong magic", [](std::string& b) { b[0] = 'P'; }, "wrong magic"},
        {"a PNG", [](std::string& b) { b = "\x89PNG\r\n\x1a\n" + b; }, "wrong magic"},
        {"empty", [](std::string& b) { b.clear(); }, "empty"},
        {"newer version", [](std::string& b) { PutU32(b, 4, 2); }, "version 2"},
        {"index out of range", [](std::string& b) { PutU32(b, kIndicesAt + 4 * 4, 4); }, "index 4"},
        {"huge index", [](std::string& b) { PutU32(b, kIndicesAt, 0xFFFFFFFFu); }, "beyond"},
        {"NaN vertex", [&](std::string& b) { std::memcpy(b.data() + kVerticesAt + 12, &nan, 4); }, "not finite"},
        {"infinite bounds",
         [](std::string& b) {
             const float inf = std::numeric_limits<float>::infinity();
             std::memcpy(b.data() + kShapesAt + 8, &inf, 4);
         },
         "not finite"},
        {"NaN canvas", [&](std::string& b) { std::memcpy(b.data() + 8, &nan, 4); }, "canvas"},
        {"huge layer count", [](std::string& b) { PutU32(b, 24, 0x7FFFFFFFu); }, "truncated"},
        {"huge vertex count", [](std::string& b) { PutU32(b, 32, 0xFFFFFFFFu); }, "truncated"},
        {"layer claims too many shapes", [](std::string& b) { PutU32(b, kLayersAt + 4, 7); }, "layer table"},
        {"layer names overrun", [](std::string& b) { PutU32(b, kLayersAt, 50); }, "layer table"},
        {"shape claims too many vertices", [](std::string& b) { PutU32(b, kShapesAt + 24, 100); }, "shape table"},
        {"index count not in threes", [](std::string& b) { PutU32(b, kShapesAt + 28, 5); }, "multiple of 3"},
        {"shapes do not add up",
         [](std::string& b) {
             // The shapes now claim 3 + 4 + 0 = 7 vertices against 8 in the header. The first
             // shape's index 3 would be out of range too, so the expected message also requires
             // the totals to be checked before the indices.
             PutU32(b, kShapesAt + 24, 3);  // the first shape gives one vertex to nobody
         },
         "does not add up"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        const AssetLoadResult r = VectorAsset::LoadBytes(bytes);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << " gave: " << r.error;
    }
}

// Damage may hit a harmless byte, such as a colour or a letter of a name, so loading is allowed.
// The rule is that a load either fails or gives an asset that can be drawn without further checks.
TEST(AssetFileTest, RandomDamageNeverCrashes) {
    const SvgImportResult imported = ImportSvg(ReadFixture("use_defs.svg"), NoField());
    const std::string good = imported.asset.ToBytes();
    unsigned seed = 99;
    int rejected = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string b = good;
        for (int k = 0; k < 3; ++k) {
            // A linear congruential generator relying on unsigned wrap-around. The fixed seed
            // repeats the same 2000 damaged files on each run. The low bits of such a generator
            // have short periods, so the position comes from bit 8 upwards and the new byte from
            // the top eight bits.
            seed = seed * 1664525u + 1013904223u;
            b[(seed >> 8) % b.size()] = static_cast<char>(seed >> 24);
        }
        const AssetLoadResult r = VectorAsset::LoadBytes(b);
        if (!r.ok()) {
            ++rejected;
            continue;
        }
        // What loads is sound: indices in range, numbers finite.
        for (const VectorLayer& l : r.asset.layers)
            for (const VectorShape& s : l.shapes) {
                for (uint32_t idx : s.triangles) ASSERT_LT(idx, s.vertices.size());
                for (const Vector2& v : s.vertices) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            }
    }
    EXPECT_GT(rejected, 0);
}

TEST(AssetFileTest, SaveRefusesAnAssetThatWouldNotLoad) {
    TempDir dir;
    VectorAsset a = SmallAsset();
    // The shape has four vertices, so 9 is past the end. Save has to find this itself, before
    // anything appears at the target path.
    a.layers[0].shapes[0].triangles[1] = 9;
    const FileResult r = a.Save(dir.Path("bad.asset"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("out of range"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("bad.asset")));
    const AssetLoadResult missing = VectorAsset::LoadFile(dir.Path("none.asset"));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("none.asset"), std::string::npos);
}

TEST(AssetFileTest, FileIsLittleEndianWithAFixedLayout) {
    const std::string b = SmallAsset().ToBytes();
    EXPECT_EQ(b.substr(0, 4), "TVAS");
    // Puts the number together with shifts, so the result does not depend on the host's byte
    // order. The uint8_t cast comes first because a signed char of 0x80 or more would otherwise be
    // sign-extended into the higher bytes.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
               uint32_t(uint8_t(b[at + 3])) << 24;
    };
    EXPECT_EQ(u32(4), 1u);                            // version
    EXPECT_EQ(std::bit_cast<float>(u32(16)), 10.0f);  // canvas width
    EXPECT_EQ(u32(24), 3u);                           // layers
    EXPECT_EQ(u32(28), 3u);                           // shapes
    EXPECT_EQ(u32(32), 8u);                           // vertices
    EXPECT_EQ(u32(36), 12u);                          // indices
    EXPECT_EQ(u32(40), 11u);                          // name bytes
    EXPECT_EQ(b.substr(kNamesAt, 4), "face");
    // The third index of the first triangle 0, 1, 2, which shows that indices take four bytes
    // each.
    EXPECT_EQ(u32(kIndicesAt + 8), 2u);
}

}  // namespace
