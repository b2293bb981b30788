/*
 * Holds vertex data in memory and copies it to GL buffers only when a draw binds the mesh. Each
 * setter replaces one array, marks it dirty and drops the cached validation; BindForDraw then
 * validates, uploads the dirty arrays and records their layout in a vertex array. The GL names
 * belong to one context generation and are forgotten, not deleted, once that context is gone.
 */
#include "engine/render/Mesh.hpp"

#include <GLES3/gl3.h>

#include <limits>

#include "engine/core/Log.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/render/Window.hpp"

namespace Engine {

// The vertex arrays go to GL as they lie in memory.
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color32) == 4);

// The GL names are not copied, because both destructors would then delete the same buffers.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), vertices_(other.vertices_), uv_(other.uv_), colors_(other.colors_), normals_(other.normals_),
      indices_(other.indices_), bounds_(other.bounds_), dynamic_(other.dynamic_) {}

Mesh::~Mesh() { Release(); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    dirty_ |= Positions;
    // Any setter can break the match between arrays: going from 4 vertices to 3 makes index 3
    // invalid. Checking waits until the draw, so arrays may be set in any order.
    checked_ = false;
    version_ = NextRenderSerial();
    RecalculateBounds();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    dirty_ |= UVs;
    checked_ = false;
    version_ = NextRenderSerial();
}

void Mesh::SetColors32(std::vector<Color32> colors) {
    colors_ = std::move(colors);
    dirty_ |= Colors;
    checked_ = false;
    version_ = NextRenderSerial();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    dirty_ |= Normals;
    checked_ = false;
    version_ = NextRenderSerial();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    indices_ = std::move(indices);
    dirty_ |= Indices;
    checked_ = false;
    version_ = NextRenderSerial();
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    indices_.clear();
    bounds_ = {};
    dirty_ = All;
    checked_ = false;
    version_ = NextRenderSerial();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from infinities lets the first vertex replace both corners. Vertices (1, 2, 0) and
    // (3, -1, 0) give lo (1, -1, 0) and hi (3, 2, 0).
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {lo, hi};
}

// The result is kept until a setter clears checked_, so a bad mesh logs its error once per change
// and not at every draw.
bool Mesh::Validate() {
    if (checked_) return valid_;
    checked_ = true;
    // Set before the checks so that each early return leaves the mesh refused.
    valid_ = false;
    const size_t n = vertices_.size();
    auto reject = [this](const std::string& why) {
        LogError("Mesh '" + name_ + "': " + why);
        return false;
    };
    if (indices_.empty() || n == 0) return false;  // nothing to draw, nothing wrong
    if (!uv_.empty() && uv_.size() != n) return reject("uv count differs from the vertex count");
    if (!colors_.empty() && colors_.size() != n) return reject("colour count differs from the vertex count");
    if (!normals_.empty() && normals_.size() != n) return reject("normal count differs from the vertex count");
    if (indices_.size() % 3 != 0) return reject("index count is not a multiple of 3");
    // An index at or past the vertex count would make GL read beyond the buffers; with 4 vertices,
    // 3 is the last one allowed.
    for (uint32_t i : indices_)
        if (i >= n) return reject("index " + std::to_string(i) + " is out of range");
    valid_ = true;
    return true;
}

bool Mesh::BindForDraw() {
    if (!Validate()) return false;
    const uint64_t generation = Window::contextGeneration();
    if (generation_ != generation) {
        // Made in a context that is gone: its names mean nothing now.
        vao_ = 0;
        for (auto& b : buffers_) b = 0;
        for (auto& c : capacity_) c = 0;
        dirty_ = All;
        generation_ = generation;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        // Slots 0 to 4 hold positions, UVs, colours, indices and normals. Slot and attribute
        // number differ for normals, which use slot 4 but attribute 3.
        glGenBuffers(5, buffers_);
        if (!vao_) return false;
        GpuObjects::Made(GpuObjects::Kind::Mesh);
    }
    // Must come before the uploads: the vertex array records the attribute pointers, the enabled
    // flags and the element buffer, which is why clean arrays need no calls at later draws.
    glBindVertexArray(vao_);
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    auto upload = [&](int slot, GLenum target, const void* data, size_t bytes) {
        glBindBuffer(target, buffers_[slot]);
        // Data that fits is written into the existing storage, which never shrinks here: after 100
        // positions (1200 bytes), 50 reuse it and 200 reallocate it to 2400. The usage hint takes
        // effect only on reallocation.
        if (bytes <= capacity_[slot] && capacity_[slot] > 0) {
            if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        } else {
            glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
            capacity_[slot] = bytes;
        }
    };
    if (dirty_ & Positions) {
        upload(0, GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vector3));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    }
    if (dirty_ & UVs) {
        if (uv_.empty()) {
            // Left enabled, the attribute would go on reading the old buffer instead of the
            // constant set at the end.
            glDisableVertexAttribArray(1);
        } else {
            upload(1, GL_ARRAY_BUFFER, uv_.data(), uv_.size() * sizeof(Vector2));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
        }
    }
    if (dirty_ & Colors) {
        if (colors_.empty()) {
            glDisableVertexAttribArray(2);
        } else {
            upload(2, GL_ARRAY_BUFFER, colors_.data(), colors_.size() * sizeof(Color32));
            glEnableVertexAttribArray(2);
            // GL_TRUE maps bytes to 0..1, so 255 arrives as 1.0 and 51 as 0.2.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color32), nullptr);
        }
    }
    if (dirty_ & Normals) {
        if (normals_.empty()) {
            glDisableVertexAttribArray(3);
        } else {
            upload(4, GL_ARRAY_BUFFER, normals_.data(), normals_.size() * sizeof(Vector3));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        }
    }
    if (dirty_ & Indices) upload(3, GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indices_.size() * sizeof(uint32_t));
    dirty_ = 0;
    // Constant values of absent attributes are context state, not vertex-array state.
    if (uv_.empty()) glVertexAttrib4f(1, 0.0f, 0.0f, 0.0f, 1.0f);
    // White leaves the result unchanged in a shader that multiplies by the vertex colour.
    if (colors_.empty()) glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    if (normals_.empty()) glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    return true;
}

void Mesh::Release() {
    // In a newer context the same numbers may name other objects, so deleting them there would
    // destroy something this mesh does not own.
    if (generation_ == Window::contextGeneration()) {
        if (vao_) {
            glDeleteVertexArrays(1, &vao_);
            GpuObjects::Deleted(GpuObjects::Kind::Mesh);
        }
        if (buffers_[0]) glDeleteBuffers(5, buffers_);
    }
    vao_ = 0;
    for (auto& b : buffers_) b = 0;
    for (auto& c : capacity_) c = 0;
    // The arrays in memory survive, so a released mesh can be drawn again and uploads everything
    // afresh.
    dirty_ = All;
    generation_ = 0;
}

}  // namespace Engine
