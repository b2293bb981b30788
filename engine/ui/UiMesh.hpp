#pragma once
// What a UI graphic draws, in its RectTransform's local units: one part per texture.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace Engine::UI {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

class UiMesh {
public:
    struct Part {
        std::shared_ptr<Texture> texture;  // null: a white pixel
        std::vector<UiVertex> vertices;
        std::vector<uint32_t> indices;
    };

    std::vector<Part>& parts() { return parts_; }
    const std::vector<Part>& parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }
    void Clear() { parts_.clear(); }

    // The part drawing with `texture`, made when there is none yet.
    Part& PartFor(const std::shared_ptr<Texture>& texture);
    static void AddQuad(Part& part, Rect position, Rect uv, Color32 color);
    // A convex polygon as a fan from its first vertex.
    static void AddFan(Part& part, const std::vector<UiVertex>& polygon);

private:
    std::vector<Part> parts_;
};

}  // namespace Engine::UI
