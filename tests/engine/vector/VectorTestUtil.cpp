/*
 * These helpers let the vector tests compare imported triangle meshes with expected shapes by
 * area, point containment and bounds. A test wraps SVG markup in a 100 x 100 document or reads a
 * fixture, imports it elsewhere, then measures the resulting asset here. The mesh walkers step
 * through the index list three at a time and look vertices up by index. Measurements are in world
 * units, except the bounds helper, which converts back to SVG user units.
 */
#include "VectorTestUtil.hpp"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

namespace VectorTest {
using namespace Engine;

std::string FixturePath(const std::string& name) { return std::string(VECTOR_FIXTURES) + "/" + name; }

std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A missing file
    // marks the test failed and still returns empty text.
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SvgImportOptions NoField() {
    SvgImportOptions o;
    o.makeLineArtField = false;
    return o;
}

std::string Svg100(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + body + "</svg>";
}

double ShapeArea(const VectorShape& shape) {
    double a = 0;
    // Comparing t + 2 with the size skips an incomplete last triple and copes with an empty list.
    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
        const Vector2 p = shape.vertices[shape.triangles[t]], q = shape.vertices[shape.triangles[t + 1]],
                      r = shape.vertices[shape.triangles[t + 2]];
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles count twice here, unlike in UnionArea.
        a += 0.5 * std::fabs(double(q.x - p.x) * (r.y - p.y) - double(r.x - p.x) * (q.y - p.y));
    }
    return a;
}

double LayerArea(const VectorLayer& layer) { return layer.shapes.empty() ? 0 : ShapeArea(layer.shapes[0]); }

// The first match wins. The pointer leads into `asset`, so it must not outlive the asset or a
// change to its layers.
const VectorLayer* FindLayer(const VectorAsset& asset, const std::string& name) {
    for (const VectorLayer& l : asset.layers)
        if (l.name == name) return &l;
    return nullptr;
}

double UnionArea(const VectorAsset& asset) {
    ClipperLib::Paths triangles;
    // Clipper works on integers, so coordinates are scaled by 1e6 and areas by 1e12. A 0.1 x 0.1
    // square becomes 100000 x 100000 = 1e10, and the final factor 1e-12 turns that back into 0.01.
    auto toInt = [](float v) { return static_cast<ClipperLib::cInt>(std::llround(double(v) * 1e6)); };
    for (const VectorLayer& l : asset.layers)
        for (const VectorShape& s : l.shapes)
            for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
                ClipperLib::Path p;
                for (int k = 0; k < 3; ++k) {
                    const Vector2 v = s.vertices[s.triangles[t + k]];
                    p.push_back({toInt(v.x), toInt(v.y)});
                }
                // With non-zero filling, overlapping triangles of opposite winding would cancel
                // out and leave a gap. Giving them one orientation makes overlaps merge.
                if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
                triangles.push_back(p);
            }
    ClipperLib::Clipper c;
    c.AddPaths(triangles, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double a = 0;
    // Clipper returns holes with the opposite orientation and so a negative area, which this sum
    // subtracts.
    for (const ClipperLib::Path& p : out) a += ClipperLib::Area(p);
    return a * 1e-12;
}

bool LayerContains(const VectorLayer& layer, Vector2 p) {
    for (const VectorShape& s : layer.shapes)
        for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
            const Vector2 a = s.vertices[s.triangles[t]], b = s.vertices[s.triangles[t + 1]],
                          c = s.vertices[s.triangles[t + 2]];
            // The cross product is zero or more when p lies on or to the left of the edge u to v.
            // Passing all three edges means inside for counter-clockwise triangles, borders
            // included.
            auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (p.x - u.x) * (v.y - u.y); };
            if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) return true;
        }
    return false;
}

UserBox UserBounds(const VectorLayer& layer) {
    const Rect b = layer.shapes.at(0).bounds;
    // Inverts UserPoint. World y points up and user y down, so yMax gives the top: a yMax of 2
    // becomes 50 - 20 = 30.
    return {b.xMin() / 0.1 + 50, 50 - b.yMax() / 0.1, b.xMax() / 0.1 + 50, 50 - b.yMin() / 0.1};
}

TempDir::TempDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("tintora-vector-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace VectorTest
