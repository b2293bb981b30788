/*
 * Turns an asset into one mesh and a table of fill colours, and draws the two together. SetAsset
 * numbers the shapes in layer order; that number, the entry, ties a shape's vertices to its
 * colour, so BuildMesh, EntryIndex, PrepareForDrawing and Draw must count shapes alike. A draw
 * first runs any pending preparation, which refills the working layers from the asset, runs the
 * modifiers and hands the fills to the table. When a cover hides some layers' first shapes, Draw
 * uses a second mesh with a shorter index list, rebuilt after the covered layers change.
 */
#include "engine/vector/VectorRenderer.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/vector/VectorColorModifier.hpp"

namespace Engine {
namespace {

// Entry 300 in a texture 256 wide is read at texel (44, 1). Adding 0.5 before the cast keeps a
// float just below a whole number from falling to the entry before.
constexpr const char* kFillVertex = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform highp sampler2D _MainTex;
uniform vec4 _Color;
flat out vec4 v_Color;
void main() {
    int index = int(a_TexCoord.x + 0.5);
    int width = textureSize(_MainTex, 0).x;
    v_Color = texelFetch(_MainTex, ivec2(index % width, index / width), 0) * _Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
)";

constexpr const char* kFillFragment = R"(#version 300 es
precision highp float;
flat in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = v_Color; }
)";

// Modifiers write fills only; a changed structure would break the entry mapping.
bool SameStructure(const std::vector<VectorLayer>& a, const std::vector<VectorLayer>& b) {
    // Entries are numbered from these counts alone, so vertices and triangles are not compared.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].shapes.size() != b[i].shapes.size()) return false;
    return true;
}

}  // namespace

VectorRenderer::VectorRenderer() { SetSharedMaterial(defaultMaterial()); }

VectorRenderer::~VectorRenderer() = default;

const std::shared_ptr<Material>& VectorRenderer::defaultMaterial() {
    // One material serves all renderers that keep the default. Its shader stays null until a call
    // finds a current context, which is why both draw paths call this function again.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(nullptr);
        m->SetName("Vector-Fill");
        return m;
    }();
    // Shaders compile in a context: the first call with one current makes it (a renderer may
    // well be made before the window).
    if (!material->shader() && SDL_GL_GetCurrentContext())
        material->SetShader(Shader::Create("Vector/Fill", kFillVertex, kFillFragment));
    return material;
}

std::shared_ptr<Mesh> VectorRenderer::BuildMesh(const VectorAsset& asset) {
    size_t vertexCount = 0, indexCount = 0;
    for (const VectorLayer& layer : asset.layers)
        for (const VectorShape& shape : layer.shapes) {
            vertexCount += shape.vertices.size();
            indexCount += shape.triangles.size();
        }
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    positions.reserve(vertexCount);
    uv.reserve(vertexCount);
    indices.reserve(indexCount);
    int entry = 0;
    for (const VectorLayer& layer : asset.layers)
        for (const VectorShape& shape : layer.shapes) {
            // A shape's indices start at 0, so they are shifted by the vertices already placed:
            // after a shape of 4 vertices, the next shape's triangle 0, 1, 2 becomes 4, 5, 6.
            const uint32_t base = static_cast<uint32_t>(positions.size());
            // A shape with no triangles takes a number too, because it also has a colour entry.
            const float id = static_cast<float>(entry++);
            for (const Vector2& v : shape.vertices) {
                positions.emplace_back(v.x, v.y, 0.0f);
                uv.emplace_back(id, 0.0f);
            }
            const size_t n = shape.vertices.size();
            for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
                const uint32_t a = shape.triangles[t], b = shape.triangles[t + 1], c = shape.triangles[t + 2];
                // Draw skips the same triangles when it counts offsets into this mesh, so the two
                // tests must stay alike.
                if (a >= n || b >= n || c >= n) continue;
                indices.insert(indices.end(), {base + a, base + b, base + c});
            }
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("VectorPicture");
    mesh->SetVertices(std::move(positions));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void VectorRenderer::SetAsset(VectorAsset asset) { SetAsset(std::make_shared<const VectorAsset>(std::move(asset))); }

void VectorRenderer::SetAsset(std::shared_ptr<const VectorAsset> asset) {
    asset_ = std::move(asset);
    layers_.clear();
    firstEntry_.clear();
    mesh_.reset();
    int entries = 0;
    if (asset_) {
        layers_ = asset_->layers;
        firstEntry_.reserve(layers_.size());
        for (const VectorLayer& layer : layers_) {
            // Layers with 2, 0 and 3 shapes start at entries 0, 2 and 2, and the total is 5.
            firstEntry_.push_back(entries);
            entries += static_cast<int>(layer.shapes.size());
        }
        mesh_ = BuildMesh(*asset_);
    }
    colors_->Reset(entries);
    dirty_ = true;
    force_ = true;
    // The marks belong to the old layers and go with them; cover_ stays set.
    covered_.assign(layers_.size(), 0);
    coveredCount_ = 0;
    entryFirstIndex_.clear();
    uncoveredMesh_.reset();
    uncoveredDirty_ = true;
    ++coverVersion_;
}

void VectorRenderer::SetCover(RendererComponent* cover) {
    if (cover_.get() == cover) return;
    cover_ = cover;
    ++coverVersion_;
}

void VectorRenderer::SetLayerCovered(int layer, bool covered) {
    if (layer < 0 || layer >= static_cast<int>(covered_.size())) return;
    // A layer without shapes shares its first entry with the layer after it, so covering it would
    // cut out that layer's triangles.
    if (layers_[static_cast<size_t>(layer)].shapes.empty()) return;
    char& c = covered_[static_cast<size_t>(layer)];
    // A repeated call must not move coveredCount_, which Draw relies on to tell whether anything
    // is covered.
    if ((c != 0) == covered) return;
    c = covered ? 1 : 0;
    coveredCount_ += covered ? 1 : -1;
    // Only marks the index list as stale: covering ten layers in a row costs one rebuild, at the
    // next draw that uses it.
    uncoveredDirty_ = true;
    ++coverVersion_;
}

bool VectorRenderer::IsLayerCovered(int layer) const {
    return layer >= 0 && layer < static_cast<int>(covered_.size()) && covered_[static_cast<size_t>(layer)] != 0;
}

bool VectorRenderer::CoverDrawsOver(const DrawContext& context) const {
    const RendererComponent* cover = cover_.get();
    if (!cover || !cover->isActiveAndEnabled() || !context.camera) return false;
    const int layer = cover->gameObject()->layer();
    if (layer < 0 || layer > 31 || !((context.camera->cullingMask >> layer) & 1u)) return false;
    // The cover's plane z = 0 lands on the picture's own pixels: the same x, y and w from a
    // point's x and y, and a camera whose x, y and w do not depend on z. Then the two rasterise
    // alike whatever lies between them in depth.
    const Matrix4x4 a = transform()->localToWorldMatrix();
    const Matrix4x4 b = cover->transform()->localToWorldMatrix();
    // Row 2 only sets depth and column 2 only multiplies z, which is 0 here, so both are left out.
    // The comparison is exact because a tiny difference could already move an edge to another
    // pixel.
    for (int row : {0, 1, 3})
        for (int col : {0, 1, 3})
            if (a.At(row, col) != b.At(row, col)) return false;
    const Matrix4x4& vp = context.viewProjection;
    // Column 2 is what world z adds to x, y and w. A usual perspective projection is turned away
    // here, since its w grows with distance.
    if (vp.At(0, 2) != 0.0f || vp.At(1, 2) != 0.0f || vp.At(3, 2) != 0.0f) return false;
    // Drawn after the picture: nearer, as the camera orders its renderers.
    return cover->transform()->position().z < transform()->position().z;
}

int VectorRenderer::EntryIndex(int layer, int shape) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    if (shape < 0 || shape >= static_cast<int>(layers_[static_cast<size_t>(layer)].shapes.size())) return -1;
    return firstEntry_[static_cast<size_t>(layer)] + shape;
}

void VectorRenderer::AddModifier(VectorColorModifier* modifier) {
    if (!modifier) return;
    for (const auto& m : modifiers_)
        if (m.get() == modifier) return;
    modifiers_.emplace_back(modifier);
    dirty_ = true;
}

void VectorRenderer::RemoveModifier(VectorColorModifier* modifier) {
    const auto before = modifiers_.size();
    // References that no longer resolve are dropped along the way, and losing one also asks for a
    // new preparation.
    std::erase_if(modifiers_,
                  [modifier](const Ref<VectorColorModifier>& m) { return !m.get() || m.get() == modifier; });
    if (modifiers_.size() != before) dirty_ = true;
}

std::vector<VectorColorModifier*> VectorRenderer::modifiers() const {
    std::vector<VectorColorModifier*> out;
    for (const auto& m : modifiers_)
        if (VectorColorModifier* p = m.get()) out.push_back(p);
    return out;
}

void VectorRenderer::Awake() {
    // Modifiers on this object that woke before the renderer existed join here, in their order.
    for (VectorColorModifier* m : gameObject()->GetComponents<VectorColorModifier>()) {
        if (!m->renderer.get()) m->renderer = this;
        // Modifiers aimed at another renderer are left alone, and AddModifier ignores those
        // already registered.
        if (m->renderer.get() == this) AddModifier(m);
    }
}

void VectorRenderer::PrepareForDrawing() {
    if (!dirty_) return;
    // Cleared before the modifiers run, so a SetDirty() made during their work survives and brings
    // another preparation.
    dirty_ = false;
    if (!asset_) return;
    const std::vector<VectorLayer>& source = asset_->layers;
    for (size_t i = 0; i < layers_.size(); ++i) {
        auto& shapes = layers_[i].shapes;
        const auto& from = source[i].shapes;
        // Starting from the asset's fills keeps modifiers from building on their own earlier
        // results. The indices match because the counts are restored below whenever a modifier
        // changes them.
        for (size_t j = 0; j < shapes.size(); ++j) shapes[j].fill = from[j].fill;
    }
    const bool force = force_;
    force_ = false;
    // Walks by index and rereads the size, so a modifier added during a call does not invalidate
    // the loop and still runs in this pass.
    for (size_t k = 0; k < modifiers_.size(); ++k) {
        VectorColorModifier* m = modifiers_[k].get();
        if (!m || !m->enabled()) continue;
        m->PrepareForRendering(layers_, *asset_, force);
        if (!SameStructure(layers_, source)) {
            LogError("VectorRenderer '" + (gameObject() ? gameObject()->name() : std::string()) +
                     "': a colour modifier changed the layers' structure; the picture keeps its own colours");
            // Brings back the counts that the entry numbering and the next preparation depend on.
            // Fills from earlier modifiers are lost too, and later modifiers do not run this time.
            layers_ = source;
            break;
        }
    }
    // Only the entries whose colour really changed are marked for upload.
    int entry = 0;
    for (const VectorLayer& layer : layers_)
        for (const VectorShape& shape : layer.shapes) colors_->Set(entry++, shape.fill);
}

bool VectorRenderer::DrawNow(const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection) {
    PrepareForDrawing();
    defaultMaterial();  // makes its shader once a context exists
    const auto& material = sharedMaterial();
    // False means there was nothing to draw with or nothing to draw; the colours have been
    // prepared all the same.
    if (!material || !mesh_ || mesh_->indexCount() == 0) return false;
    return Graphics::DrawMeshNow(*mesh_, *material, objectToWorld, viewProjection, colors_.get());
}

void VectorRenderer::DigestContent(RenderDigest& digest) const {
    // A pending preparation may change colours; once done, the colour texture says so.
    digest.Mix(dirty_);
    digest.Mix(mesh_ ? mesh_->version() : 0);
    digest.Mix(colors_->contentVersion());
    // Covering a layer changes what is drawn without touching the mesh or the colours, so it needs
    // a counter of its own.
    digest.Mix(coverVersion_);
}

void VectorRenderer::Draw(const DrawContext& context) {
    if (coveredCount_ == 0 || !mesh_ || !CoverDrawsOver(context)) {
        DrawNow(transform()->localToWorldMatrix(), context.viewProjection);
        return;
    }
    PrepareForDrawing();
    defaultMaterial();
    const auto& material = sharedMaterial();
    if (!material) return;
    if (uncoveredDirty_) {
        // Built once per asset: SetAsset empties it, and the closing element below keeps it from
        // being empty afterwards.
        if (entryFirstIndex_.empty()) {
            // Where each shape's triangles begin, as BuildMesh lays them out.
            entryFirstIndex_.reserve(static_cast<size_t>(colors_->entryCount()) + 1);
            uint32_t at = 0;
            for (const VectorLayer& layer : asset_->layers)
                for (const VectorShape& shape : layer.shapes) {
                    entryFirstIndex_.push_back(at);
                    const size_t n = shape.vertices.size();
                    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3)
                        if (shape.triangles[t] < n && shape.triangles[t + 1] < n && shape.triangles[t + 2] < n) at += 3;
                }
            // Gives the last shape an end, so entry + 1 can be read for any shape.
            entryFirstIndex_.push_back(at);
        }
        // Shares nothing with mesh_, which copies of this renderer share.
        if (!uncoveredMesh_) uncoveredMesh_ = std::make_shared<Mesh>(*mesh_);
        const std::vector<uint32_t>& all = mesh_->triangles();
        std::vector<uint32_t> kept;
        kept.reserve(all.size());
        uint32_t from = 0;
        for (size_t i = 0; i < layers_.size(); ++i) {
            if (!covered_[i]) continue;
            const size_t entry = static_cast<size_t>(firstEntry_[i]);
            // With offsets 0, 6, 9, 15 and entry 1 covered, indices 0 to 5 are kept and copying
            // resumes at 9. First entries rise with the layer number, so `from` never moves back.
            kept.insert(kept.end(), all.begin() + from, all.begin() + entryFirstIndex_[entry]);
            from = entryFirstIndex_[entry + 1];
        }
        kept.insert(kept.end(), all.begin() + from, all.end());
        uncoveredMesh_->SetTriangles(std::move(kept));
        uncoveredDirty_ = false;
    }
    // All triangles are covered, so the cover alone shows the picture.
    if (uncoveredMesh_->indexCount() == 0) return;
    Graphics::DrawMeshNow(*uncoveredMesh_, *material, transform()->localToWorldMatrix(), context.viewProjection,
                          colors_.get());
}

}  // namespace Engine
