#pragma once
// Shared helpers of the vector tests: fixtures, areas and bounds of imported regions.
#include <filesystem>
#include <string>

#include "engine/vector/SvgImport.hpp"

namespace VectorTest {

std::string FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);

// Import without the distance field, which most tests do not look at.
Engine::SvgImportOptions NoField();
// An SVG document with the given body on a 100 x 100 viewBox: one user unit is 0.1 world units.
std::string Svg100(const std::string& body);

double ShapeArea(const Engine::VectorShape& shape);  // sum of triangle areas, square world units
double LayerArea(const Engine::VectorLayer& layer);  // first shape
const Engine::VectorLayer* FindLayer(const Engine::VectorAsset& asset, const std::string& name);
// Area covered by all layers together (overlaps counted once).
double UnionArea(const Engine::VectorAsset& asset);
bool LayerContains(const Engine::VectorLayer& layer, Engine::Vector2 p);

// On a 100 x 100 viewBox: user units to world units.
inline double UserArea(double userArea) { return userArea * 0.01; }
inline Engine::Vector2 UserPoint(double x, double y) {
    return {static_cast<float>((x - 50) * 0.1), static_cast<float>((50 - y) * 0.1)};
}
// Bounds of a layer back in user units of a 100 x 100 viewBox: x0, y0 (top), x1, y1.
struct UserBox {
    double x0, y0, x1, y1;
};
UserBox UserBounds(const Engine::VectorLayer& layer);

class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace VectorTest
