/*
 * Helpers that choose where to tap in the test picture and then judge the saved preview at the
 * same places. PickRegions gives world points that hit a known layer, and ColouredNear and
 * WhiteNear turn such a point into preview pixels and count the matching ones around it. All of
 * them must work from the same asset, since its canvas sets the scale.
 */
#include "ColoringSceneTestSupport.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/ColoringScene.hpp"

using namespace Engine;
using Tintora::Utils::SvgUtils;

namespace ColoringSceneTest {

VectorAsset TestPicture() {
    const std::string path = Tintora::Utils::Pathes::ContentRoot() + "/" +
                             Tintora::Utils::Pathes::GetPictureContentKey(Tintora::Scenes::ColoringTestCollectionId,
                                                                          Tintora::Scenes::ColoringTestAssetName);
    AssetLoadResult r = VectorAsset::LoadFile(path);
    return r.asset;
}

std::vector<Region> PickRegions(const VectorAsset& asset, int n) {
    std::vector<std::pair<float, Region>> found;
    const int active = SvgUtils::GetActiveLayersCount(asset.layers);
    for (int i = 0; i < active; ++i) {
        const VectorLayer& layer = asset.layers[static_cast<size_t>(i)];
        const Vector2 c = SvgUtils::GetLayerCenterMass(layer.name, layer.shapes);
        // The centre of mass can lie in a hole or under another layer; a tap there would fill
        // something else.
        if (SvgUtils::GetUncoloredLayerAtPoint(asset.layers, c, 0.0f) != i) continue;
        found.push_back({SvgUtils::GetLayerWeight(layer.name, layer.shapes), Region{i, c}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Region> out;
    // May return fewer than n, so callers check the size.
    for (size_t i = 0; i < found.size() && static_cast<int>(out.size()) < n; ++i) out.push_back(found[i].second);
    return out;
}

namespace {
// Counts the pixels of a 9x9 patch around the point that pass `test`.
template <class F>
int Patch(const Image& preview, const VectorAsset& asset, Vector2 world, F test) {
    // The preview is taken as the centred square of the canvas's shorter side, with y turned over.
    // For a 10 × 20 canvas and 1024 pixels, world (2.5, 2.5) lands on pixel (768, 256).
    const float half = std::min(asset.canvas.width, asset.canvas.height) / 2.0f;
    const int cx = static_cast<int>((world.x / (2 * half) + 0.5f) * static_cast<float>(preview.width));
    const int cy = static_cast<int>((0.5f - world.y / (2 * half)) * static_cast<float>(preview.height));
    int n = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) {
            if (x < 0 || y < 0 || x >= preview.width || y >= preview.height) continue;
            const uint8_t* p = preview.Pixel(x, y);
            n += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}
}  // namespace

// The start gradient runs from a red to an orange: much red, little blue.
bool ColouredNear(const Image& preview, const VectorAsset& asset, Vector2 world) {
    // More than 40 of 81 pixels is a majority, so a thin outline crossing the patch does no harm.
    return Patch(preview, asset, world, [](int r, int g, int b) { return r > 190 && g < 215 && b < 110; }) > 40;
}

bool WhiteNear(const Image& preview, const VectorAsset& asset, Vector2 world) {
    return Patch(preview, asset, world, [](int r, int g, int b) { return r > 245 && g > 245 && b > 245; }) > 40;
}

std::string ReadAll(const std::string& path) {
    // Binary mode keeps PNG bytes unchanged. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ColoringSceneTest
