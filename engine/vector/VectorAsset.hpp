#pragma once
// A picture as layers of tessellated shapes, and its ".asset" file.
//
// World units: the canvas's longer side is 10 units, the canvas is centred on the origin and
// y points up. Triangles are counter-clockwise (positive area in world space).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/storage/FileIO.hpp"

namespace Engine {

struct VectorShape {
    Rect bounds;  // x minimum, y minimum, width, height of the vertices
    std::vector<Vector2> vertices;
    std::vector<uint32_t> triangles;  // three indices into `vertices` per triangle
    Color32 fill{255, 255, 255, 255};
    float depth = 0.0f;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    // Recomputes `bounds` from the vertices (an empty shape gets a zero rectangle).
    void UpdateBounds();
};

struct VectorLayer {
    std::string name;
    std::vector<VectorShape> shapes;
};

struct AssetLoadResult;

class VectorAsset {
public:
    // Layers whose first shape lies at this depth or deeper take no part in colouring.
    static constexpr float kInactiveDepth = 4000.0f;
    static constexpr uint32_t kFileVersion = 1;

    Rect canvas;
    std::vector<VectorLayer> layers;

    static bool IsActiveLayer(const VectorLayer& layer);
    static int ActiveLayerCount(const std::vector<VectorLayer>& layers);
    int ActiveLayerCount() const { return ActiveLayerCount(layers); }

    // Empty when the asset can be written and read back; otherwise what is wrong with it.
    std::string Validate() const;

    std::string ToBytes() const;
    // Written atomically. Fails with a reason when the asset does not validate or the file
    // cannot be written.
    FileResult Save(const std::string& path, WriteDurability durability = WriteDurability::Synced) const;

    static AssetLoadResult LoadBytes(std::string_view bytes);
    static AssetLoadResult LoadFile(const std::string& path);
};

struct AssetLoadResult {
    VectorAsset asset;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace Engine
