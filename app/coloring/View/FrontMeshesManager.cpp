/*
 * Keeps the look of each layer's overlay in state_ and has Apply carry it to whatever draws the
 * layer at that moment. InstantiateMeshes builds one object per layer plus a batch holding all
 * their geometry, then applies the default state. Setters store a value and call Apply, which
 * writes the parameters texture and batch visibility for an idle layer, or the layer's own
 * material for an animating one. BeginAnimating and EndAnimating switch between the two.
 * FrontMeshes and state_ have the same length, so one ValidLayer check covers both, and
 * RemoveAllMeshes empties them together.
 */
#include "app/coloring/View/FrontMeshesManager.hpp"

#include <algorithm>
#include <string>

#include "app/coloring/View/FrontMeshGeometry.hpp"
#include "app/coloring/View/FrontMeshesBatch.hpp"
#include "app/coloring/View/OverlayParamsTexture.hpp"
#include "app/coloring/View/OverlayShader.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

// WriteMaterial and the back mesh setters address material properties by these strings, so they
// have to match the names the overlay shader uses.
const std::string FrontMeshesManager::TapPosition = "_TapPosition";
const std::string FrontMeshesManager::DissolveAmount = "_DissolveAmount";
const std::string FrontMeshesManager::Highlight = "_Highlight";
const std::string FrontMeshesManager::IsReverse = "_ReverseStep";
const std::string FrontMeshesManager::FirstGradientColor = "_GradientColor1";
const std::string FrontMeshesManager::SecondGradientColor = "_GradientColor2";

namespace {

Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }

// Layer index carried by a batch vertex.
Color32 LayerTag(int layer) {
    // Low byte first: layer 70000 becomes (112, 17, 1), as 112 + 17 * 256 + 1 * 65536 = 70000.
    // Three bytes keep ids below 16777216 distinct.
    return Color32(static_cast<uint8_t>(layer & 255), static_cast<uint8_t>((layer >> 8) & 255),
                   static_cast<uint8_t>((layer >> 16) & 255), 255);
}

}  // namespace

FrontMeshesManager::~FrontMeshesManager() = default;

void FrontMeshesManager::OnDestroy() { RemoveAllMeshes(); }

void FrontMeshesManager::InstantiateMeshes(const VectorAsset& asset) {
    RemoveAllMeshes();
    if (!meshMaterial) meshMaterial = OverlayShader::CreateMaterial();
    // Capped by the number of layers present, so that indexing asset.layers below stays in range
    // whatever the count says.
    const int n = std::min(Utils::SvgUtils::GetActiveLayersCount(asset.layers), static_cast<int>(asset.layers.size()));
    FrontMeshes.assign(static_cast<size_t>(n), FrontMeshStruct{});
    state_.assign(static_cast<size_t>(n), LayerState{});
    // A copy, so the shared idle material is a different object from the template that
    // BeginAnimating and CreateBackMesh copy.
    idleMaterial_ = std::make_shared<Material>(*meshMaterial);
    params_ = std::make_shared<OverlayParamsTexture>(n);
    animating_ = 0;

    GameObject* templ = meshTemplate ? meshTemplate->gameObject() : nullptr;
    std::vector<Vector3> batchVertices;
    std::vector<Vector2> batchUvs;
    std::vector<Color32> batchTags;
    std::vector<Vector3> batchFringe;
    std::vector<std::vector<uint32_t>> batchTriangles(static_cast<size_t>(n));
    std::vector<std::vector<uint32_t>> batchFringeTriangles(static_cast<size_t>(n));
    bool trianglesValid = true;  // the picture draws only valid ones; the batch would draw others

    for (int i = 0; i < n; ++i) {
        FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(i)];
        const auto& shapes = asset.layers[static_cast<size_t>(i)].shapes;
        // A layer without shapes still gets an entry, an object and an empty mesh. Skipping it
        // would shift the later layers, whose index is their id.
        const VectorShape empty;
        const VectorShape& shape = shapes.empty() ? empty : shapes.front();
        f.Bounds = shape.bounds;
        f.LowerLeftUvs = FrontMeshGeometry::LowerLeftUvs(shape.bounds);

        GameObject* go = templ ? Instantiate(templ, transform(), false) : GameObject::Create("", transform());
        go->SetName(std::to_string(i) + "_front");
        if (!templ && gameObject()) go->SetLayer(gameObject()->layer());
        Vector3 p = go->transform()->localPosition();
        go->transform()->SetLocalPosition({p.x, p.y, -5.0f});
        f.MeshObject = go;
        f.Material = idleMaterial_;

        // The shape, then the outer edge of its fringe: the shape's outline points again, with
        // the direction the shader moves them out by (z 1 marks them).
        const FrontMeshGeometry::Fringe fringe = FrontMeshGeometry::OutlineFringe(shape.vertices, shape.triangles);
        const size_t count = shape.vertices.size() + fringe.sources.size();
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<Vector3> outward(shape.vertices.size(), Vector3{});
        vertices.reserve(count);
        uvs.reserve(count);
        outward.reserve(count);
        // Taken before this layer's vertices are appended. If layer 0 has 4 shape and 4 fringe
        // vertices, layer 1 gets base 8 and its index 2 becomes 10 in the batch.
        const uint32_t base = static_cast<uint32_t>(batchVertices.size());
        for (const Vector2& v : shape.vertices) {
            vertices.push_back({v.x, v.y, 0.0f});
            uvs.push_back(FrontMeshGeometry::TapUv(f.LowerLeftUvs, shape.bounds, v));
        }
        for (size_t k = 0; k < fringe.sources.size(); ++k) {
            const uint32_t from = fringe.sources[k];
            // The outer point starts exactly on its source with the same uv, so the strip has no
            // width until it is moved outward, and the gradient runs on into it unchanged.
            vertices.push_back(vertices[from]);
            uvs.push_back(uvs[from]);
            outward.push_back({fringe.directions[k].x, fringe.directions[k].y, 1.0f});
        }
        batchVertices.insert(batchVertices.end(), vertices.begin(), vertices.end());
        batchUvs.insert(batchUvs.end(), uvs.begin(), uvs.end());
        batchFringe.insert(batchFringe.end(), outward.begin(), outward.end());
        // The count includes the fringe vertices, so a strip reads the same layer parameters as
        // its shape.
        batchTags.insert(batchTags.end(), vertices.size(), LayerTag(i));
        for (uint32_t t : shape.triangles) {
            batchTriangles[static_cast<size_t>(i)].push_back(base + t);
            // Once shifted by base, such an index would name a fringe point or another layer's
            // vertex. One bad index makes the whole batch count as not drawable, and the picture
            // then keeps drawing all its shapes.
            if (t >= shape.vertices.size()) trianglesValid = false;
        }
        if (shape.triangles.size() % 3 != 0) trianglesValid = false;
        for (uint32_t t : fringe.triangles) batchFringeTriangles[static_cast<size_t>(i)].push_back(base + t);

        // The layer's own mesh uses indices without the base, and holds shape and fringe in one
        // list because its renderer draws both together.
        std::vector<uint32_t> triangles = shape.triangles;
        triangles.insert(triangles.end(), fringe.triangles.begin(), fringe.triangles.end());
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(go->name());
        mesh->SetVertices(std::move(vertices));
        mesh->SetUVs(std::move(uvs));
        mesh->SetNormals(std::move(outward));
        mesh->SetTriangles(std::move(triangles));
        // A copy of the template may bring its own filter and renderer; those are reused, and
        // missing ones are added.
        auto* filter = go->GetComponent<MeshFilter>();
        if (!filter) filter = go->AddComponent<MeshFilter>();
        filter->SetSharedMesh(std::move(mesh));
        auto* renderer = go->GetComponent<MeshRenderer>();
        if (!renderer) renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(idleMaterial_);
        renderer->SetEnabled(false);  // the batch draws it while idle
    }

    GameObject* batchGo = GameObject::Create("FrontMeshesBatch", transform());
    if (templ) {
        batchGo->SetLayer(templ->layer());
        batchGo->transform()->SetLocalRotation(templ->transform()->localRotation());
        batchGo->transform()->SetLocalScale(templ->transform()->localScale());
        const Vector3 p = templ->transform()->localPosition();
        // The same placement a template copy gets above, so an overlay does not jump when it moves
        // between the batch and its own renderer.
        batchGo->transform()->SetLocalPosition({p.x, p.y, -5.0f});
    } else {
        if (gameObject()) batchGo->SetLayer(gameObject()->layer());
        batchGo->transform()->SetLocalPosition({0, 0, -5.0f});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("FrontMeshesBatch");
    mesh->SetVertices(std::move(batchVertices));
    mesh->SetUVs(std::move(batchUvs));
    mesh->SetColors32(std::move(batchTags));
    mesh->SetNormals(std::move(batchFringe));
    auto* batch = batchGo->AddComponent<FrontMeshesBatch>();
    batch->SetGeometry(std::move(mesh), std::move(batchTriangles), std::move(batchFringeTriangles));
    if (templ) batch->sortingOrder = meshTemplate->sortingOrder;
    auto material = std::make_shared<Material>(OverlayShader::Batch());
    material->SetName("OverlayBatch");
    // The batch and its fringe material read the same texture, so one write in Apply changes both.
    material->SetTexture("_Params", params_);
    material->SetRenderQueue(meshMaterial->renderQueue());
    auto fringe = std::make_shared<Material>(OverlayShader::BatchFringe());
    fringe->SetName("OverlayBatchFringe");
    fringe->SetTexture("_Params", params_);
    batch->SetFringeMaterial(std::move(fringe));
    const bool drawable = material->shader() != nullptr && trianglesValid;
    batch->SetSharedMaterial(std::move(material));
    batch_ = batch;
    // Only the picture drawn from this very asset has the overlays' triangles.
    if (VectorRenderer* picture = pictureRenderer.get(); picture && drawable && picture->asset().get() == &asset) {
        // Clears flags left from earlier for all of the asset's layers, also those past n that
        // have no overlay. This must come before the Apply calls below, which set the flags anew.
        for (int i = 0; i < static_cast<int>(asset.layers.size()); ++i) picture->SetLayerCovered(i, false);
        picture->SetCover(batch);
        covered_ = picture;
    }
    // The default state is white and fully dissolved, which Apply treats as plain, so the batch
    // starts with no visible layer while the texture gets its first values.
    for (int i = 0; i < n; ++i) Apply(i);
}

void FrontMeshesManager::WriteMaterial(Material& m, const LayerState& s) {
    m.SetColor(FirstGradientColor, Color(s.gradient.firstColor));
    m.SetColor(SecondGradientColor, Color(s.gradient.secondColor));
    m.SetVector(TapPosition, {s.tap.x, s.tap.y, 0.0f, 0.0f});
    m.SetFloat(DissolveAmount, s.dissolve);
    m.SetColor("_Color", s.mainColor);
}

// Sends a layer's state out; call it after every change to state_. Texture slots 0 and 1 take the
// gradient ends, slot 2 the tap, the dissolve amount and an idle flag, and slot 3 the main colour.
void FrontMeshesManager::Apply(int layerId) {
    const LayerState& s = state_[static_cast<size_t>(layerId)];
    FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(layerId)];
    FrontMeshesBatch* batch = batch_.get();
    VectorRenderer* picture = covered_.get();
    if (s.animating) {
        // A running dissolve can leave parts of the layer open, so the picture has to draw its own
        // shape beneath again.
        if (picture) picture->SetLayerCovered(layerId, false);
        if (f.Material) WriteMaterial(*f.Material, s);
        // The last component is 0 while animating and 1 when idle. The colour slots may go stale
        // meanwhile; the Apply in EndAnimating rewrites all four.
        if (params_) params_->Set(layerId, 2, {s.tap.x, s.tap.y, s.dissolve, 0.0f});
        if (batch) batch->SetLayerVisible(layerId, false);
        return;
    }
    // White on the picture's white layer, or not revealed: nothing to draw.
    const bool plain = s.gradient == GradientColor::White() && s.mainColor == Color::white();
    // An opaque red at dissolve 0.4 is shown but does not cover the picture's shape; at 1.0 it
    // does both. With alpha 200 at one gradient end it is shown, yet the shape below stays.
    const bool shown = !s.hidden && !plain && s.dissolve > 0.0f;
    if (batch) batch->SetLayerVisible(layerId, shown);
    // Fully revealed and opaque at both ends of the gradient: not a pixel of the layer's shape
    // below shows through.
    if (picture)
        picture->SetLayerCovered(layerId, shown && s.dissolve >= 1.0f && s.gradient.firstColor.a == 255 &&
                                              s.gradient.secondColor.a == 255 && s.mainColor.a >= 1.0f);
    if (!params_) return;
    params_->Set(layerId, 0, ToVector(Color(s.gradient.firstColor)));
    params_->Set(layerId, 1, ToVector(Color(s.gradient.secondColor)));
    params_->Set(layerId, 2, {s.tap.x, s.tap.y, s.dissolve, 1.0f});
    params_->Set(layerId, 3, ToVector(s.mainColor));
}

// Needs meshMaterial, which InstantiateMeshes makes sure of. A second call while animating changes
// nothing, so the layer is counted once and tweens on its present material keep their target.
void FrontMeshesManager::BeginAnimating(int layerId) {
    if (!ValidLayer(layerId)) return;
    LayerState& s = state_[static_cast<size_t>(layerId)];
    FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(layerId)];
    if (s.animating) return;
    s.animating = true;
    ++animating_;
    // A fresh copy of the template lacks this layer's colours, tap and dissolve amount. The Apply
    // at the end fills them in, and it does so only because animating is already true.
    f.Material = std::make_shared<Material>(*meshMaterial);
    if (GameObject* go = f.MeshObject.get())
        if (auto* r = go->GetComponent<MeshRenderer>()) {
            r->SetSharedMaterial(f.Material);
            r->SetEnabled(true);
        }
    Apply(layerId);
}

// Undoes BeginAnimating. The flag is cleared before Apply, so the values reached by the animation
// go to the texture and the layer returns to the batch if it has something to show.
void FrontMeshesManager::EndAnimating(int layerId) {
    if (!ValidLayer(layerId)) return;
    LayerState& s = state_[static_cast<size_t>(layerId)];
    FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(layerId)];
    if (!s.animating) return;
    s.animating = false;
    --animating_;
    // Apply writes to f.Material only while the layer animates, so the shared material does not
    // pick up one layer's look.
    f.Material = idleMaterial_;
    if (GameObject* go = f.MeshObject.get())
        if (auto* r = go->GetComponent<MeshRenderer>()) {
            r->SetEnabled(false);
            r->SetSharedMaterial(idleMaterial_);
        }
    Apply(layerId);
}

void FrontMeshesManager::KillLayerTweens(int layerId) {
    if (!ValidLayer(layerId)) return;
    // Tweens are found by the address of the material. An idle layer holds the shared one, which
    // does not stand for a single layer, so there is nothing to kill by it.
    if (!state_[static_cast<size_t>(layerId)].animating) return;
    // Hold the material: an end action swaps it out while the kill walks its tweens.
    const auto material = FrontMeshes[static_cast<size_t>(layerId)].Material;
    Tweens::Kill(static_cast<const void*>(material.get()));
}

// Switching the object off hides an animating overlay, as Apply does not look at the hidden flag
// in that case. The flag matters once the layer is idle: it keeps the overlay out of the batch and
// the picture's shape uncovered.
void FrontMeshesManager::SetLayerHidden(int layerId, bool hidden) {
    if (!ValidLayer(layerId)) return;
    state_[static_cast<size_t>(layerId)].hidden = hidden;
    if (GameObject* go = FrontMeshes[static_cast<size_t>(layerId)].MeshObject.get()) go->SetActive(!hidden);
    Apply(layerId);
}

bool FrontMeshesManager::IsLayerHidden(int layerId) const {
    return ValidLayer(layerId) && state_[static_cast<size_t>(layerId)].hidden;
}

bool FrontMeshesManager::IsAnimating(int layerId) const {
    return ValidLayer(layerId) && state_[static_cast<size_t>(layerId)].animating;
}

int FrontMeshesManager::AnimatingCount() const { return animating_; }

// Makes a second object over the front's mesh, as a child so that it follows the front's
// placement. It is recorded neither in FrontMeshes nor in state_; the returned struct is the
// caller's handle, and the back mesh setters take it. For an invalid layer or a missing front
// object the struct has no material, and those setters then do nothing.
FrontMeshStruct FrontMeshesManager::CreateBackMesh(int layerId) {
    FrontMeshStruct back;
    if (!ValidLayer(layerId)) return back;
    const FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(layerId)];
    GameObject* front = f.MeshObject.get();
    if (!front) return back;
    GameObject* go = GameObject::Create("mesh_back", front->transform());
    go->SetLayer(front->layer());
    go->transform()->SetLocalPosition({0, 0, 1.0f});
    if (auto* filter = front->GetComponent<MeshFilter>())
        go->AddComponent<MeshFilter>()->SetSharedMesh(filter->sharedMesh());
    auto* renderer = go->AddComponent<MeshRenderer>();
    if (auto* fr = front->GetComponent<MeshRenderer>()) renderer->sortingOrder = fr->sortingOrder;
    back.MeshObject = go;
    back.LowerLeftUvs = f.LowerLeftUvs;
    back.Bounds = f.Bounds;
    // Starts with the template's look, not the front layer's current one, so the caller sets
    // gradient and tap itself.
    back.Material = std::make_shared<Material>(meshMaterial ? *meshMaterial : *OverlayShader::CreateMaterial());
    renderer->SetSharedMaterial(back.Material);
    return back;
}

void FrontMeshesManager::SetColorToMesh(int layerId, Color color) {
    if (!ValidLayer(layerId)) return;
    state_[static_cast<size_t>(layerId)].mainColor = color;
    Apply(layerId);
}

void FrontMeshesManager::SetGradientToFrontMesh(int layerId, GradientColor color) {
    if (!ValidLayer(layerId)) return;
    state_[static_cast<size_t>(layerId)].gradient = color;
    Apply(layerId);
}

void FrontMeshesManager::SetGradientToBackMesh(FrontMeshStruct& back, GradientColor color) {
    if (!back.Material) return;
    back.Material->SetColor(FirstGradientColor, Color(color.firstColor));
    back.Material->SetColor(SecondGradientColor, Color(color.secondColor));
}

void FrontMeshesManager::SetTapPositionToBackMesh(FrontMeshStruct& back, Vector2 position) {
    if (back.Material) back.Material->SetVector(TapPosition, {position.x, position.y, 0.0f, 0.0f});
}

GradientColor FrontMeshesManager::GetGradientFrontMesh(int layerId) const {
    return ValidLayer(layerId) ? state_[static_cast<size_t>(layerId)].gradient : GradientColor::White();
}

// An invalid id gives 0, whereas a valid layer starts at 1 until it is changed.
float FrontMeshesManager::GetDessolveFrontMesh(int layerId) const {
    return ValidLayer(layerId) ? state_[static_cast<size_t>(layerId)].dissolve : 0.0f;
}

Vector2 FrontMeshesManager::GetTapPositionFrontMesh(int layerId) const {
    return ValidLayer(layerId) ? state_[static_cast<size_t>(layerId)].tap : Vector2();
}

void FrontMeshesManager::SetAsDissolved(int layerId) { SetDissolveToFrontMesh(layerId, 1.0f); }

// The amount is stored unclamped. In Apply, 0 or less takes an idle overlay out of the batch, and
// 1 or more counts as fully revealed.
void FrontMeshesManager::SetDissolveToFrontMesh(int layerId, float amount) {
    if (!ValidLayer(layerId)) return;
    state_[static_cast<size_t>(layerId)].dissolve = amount;
    Apply(layerId);
}

void FrontMeshesManager::SetTapPositionToFrontMesh(int layerId, Vector2 uv) {
    if (!ValidLayer(layerId)) return;
    state_[static_cast<size_t>(layerId)].tap = uv;
    Apply(layerId);
}

// Uses the same function and bounds as the mesh uvs, so a tap on a vertex gives exactly that
// vertex's uv. The position must therefore be in the same coordinates as the shape's vertices.
Vector2 FrontMeshesManager::TapUv(int layerId, Vector2 tapPosition) const {
    if (!ValidLayer(layerId)) return {};
    const FrontMeshStruct& f = FrontMeshes[static_cast<size_t>(layerId)];
    return FrontMeshGeometry::TapUv(f.LowerLeftUvs, f.Bounds, tapPosition);
}

// Also runs at the start of InstantiateMeshes and on destruction; with nothing built, the loops
// have nothing to do. The tweens go first, while FrontMeshes and state_ are still filled, because
// their end actions may come back with a layer id.
void FrontMeshesManager::RemoveAllMeshes() {
    for (int i = 0; i < static_cast<int>(FrontMeshes.size()); ++i) KillLayerTweens(i);
    for (auto& f : FrontMeshes)
        if (GameObject* go = f.MeshObject.get()) {
            go->SetActive(false);  // gone from this frame's drawing already
            Destroy(go);
        }
    if (FrontMeshesBatch* b = batch_.get()) {
        b->gameObject()->SetActive(false);
        Destroy(b->gameObject());
    }
    if (VectorRenderer* picture = covered_.get()) {
        // The picture has to let go of the batch, which was just handed to Destroy, and draw its
        // own shapes again. The loop needs the layer count, so it runs before FrontMeshes is
        // cleared.
        picture->SetCover(nullptr);
        for (int i = 0; i < static_cast<int>(FrontMeshes.size()); ++i) picture->SetLayerCovered(i, false);
    }
    covered_ = Ref<VectorRenderer>();
    FrontMeshes.clear();
    state_.clear();
    batch_.Reset();
    params_.reset();
    animating_ = 0;
}

// Static and with parameters by value, so the coroutine's frame owns the action and the delay and
// they outlive the call that started it. An empty action just waits.
Routine FrontMeshesManager::DelayRoutine(std::function<void()> action, float delay) {
    co_await WaitForSeconds(delay);
    if (action) action();
}

void FrontMeshesManager::DoActionAfterDelay(std::function<void()> action, float delay) {
    StartCoroutine(this, DelayRoutine(std::move(action), delay));
}

}  // namespace Tintora::Coloring
