#pragma once
// Triangles in memory and, made on demand at draw time, on the GPU: positions, optional uvs,
// optional vertex colours, optional normals and 32-bit indices. Only what changed since the last draw is
// uploaded again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/RenderDigest.hpp"

namespace Engine {

class Mesh {
public:
    Mesh() = default;
    // The data only; the copy makes its own GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color32>& colors32() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<uint32_t>& triangles() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Also recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    // Empty, or one per vertex.
    void SetUVs(std::vector<Vector2> uv);
    void SetColors32(std::vector<Color32> colors);
    // Empty (the shader reads (0, 0, 0)), or one per vertex; what a shader makes of them is its
    // own business.
    void SetNormals(std::vector<Vector3> normals);
    // Three indices a triangle, each below the vertex count (checked when drawn).
    void SetTriangles(std::vector<uint32_t> indices);
    void Clear();

    // Changes with every change of the data.
    uint64_t version() const { return version_; }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // For meshes rewritten often (particles): buffers are made for streaming.
    void MarkDynamic() { dynamic_ = true; }

    // --- for renderers ---
    // Uploads what changed and binds the vertex array (uv, colour and normal defaults included);
    // false when there is nothing valid to draw. An invalid mesh is reported once per change.
    bool BindForDraw();
    int indexCount() const { return static_cast<int>(indices_.size()); }
    // Frees the GPU buffers; the data stays and is uploaded again at the next draw.
    void Release();

private:
    enum Part : unsigned { Positions = 1, UVs = 2, Colors = 4, Indices = 8, Normals = 16, All = 31 };
    bool Validate();

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<Vector3> normals_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = NextRenderSerial();

    unsigned dirty_ = All;
    bool checked_ = false;
    bool valid_ = false;
    uint64_t generation_ = 0;
    unsigned vao_ = 0;
    unsigned buffers_[5] = {0, 0, 0, 0, 0};  // positions, uvs, colours, indices, normals
    size_t capacity_[5] = {0, 0, 0, 0, 0};   // bytes allocated for each
};

}  // namespace Engine
