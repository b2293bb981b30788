#pragma once
// The shipped test picture's regions to tap, and how its preview shows them.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace ColoringSceneTest {

struct Region {
    int layer;
    Engine::Vector2 world;  // a point that hits this layer first
};

Engine::VectorAsset TestPicture();
// The `n` largest active layers whose centre of mass hits them.
std::vector<Region> PickRegions(const Engine::VectorAsset& asset, int n);

// The preview camera frames the square of the shorter side around the origin.
bool ColouredNear(const Engine::Image& preview, const Engine::VectorAsset& asset, Engine::Vector2 world);
bool WhiteNear(const Engine::Image& preview, const Engine::VectorAsset& asset, Engine::Vector2 world);

std::string ReadAll(const std::string& path);

}  // namespace ColoringSceneTest
