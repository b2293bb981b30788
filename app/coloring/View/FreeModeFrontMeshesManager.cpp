/*
 * Animates and restores the overlays that show free-mode fills. AnimateDissolve runs one tween per
 * layer, and its kill handler puts the layer into its final state whether the tween completed or
 * was cut short. A replay is one routine that starts a routine for each recorded action when it
 * falls due; those on the same layer wait for each other, and all report to a shared counter. Once
 * every action has reported, the saved state is applied on top.
 */
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"

#include <algorithm>
#include <cmath>

#include "app/coloring/View/FrontMeshGeometry.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {

void DestroyMeshObject(const FrontMeshStruct& mesh) {
    if (GameObject* go = mesh.MeshObject.get()) {
        go->SetActive(false);
        Destroy(go);
    }
}

}  // namespace

void FreeModeFrontMeshesManager::Init(const VectorAsset& asset, const FreeModePreservationData* loadedData) {
    InstantiateMeshes(asset);
    SetTapPositionAndGradientColor(loadedData, nullptr);
}

void FreeModeFrontMeshesManager::SetTapPositionAndGradientColor(const FreeModePreservationData* data,
                                                                std::function<void()> onComplete) {
    const int n = MeshCount();
    for (int i = 0; i < n; ++i) {
        if (!data)
            SetGradientToFrontMesh(i, GradientColor::White());
        else if (i < static_cast<int>(data->colors.size()))
            SetGradientToFrontMesh(i, data->colors[static_cast<size_t>(i)]);
    }
    if (data) {
        const int taps = static_cast<int>(data->taps.size());
        // Taps apply in order, so a later one on the same layer wins. With five taps and
        // currentTapId 2, taps 0 to 2 are applied; with -1, none.
        for (int k = 0; k < taps && k <= data->currentTapId; ++k) {
            const FreeModeTap& t = data->taps[static_cast<size_t>(k)];
            if (t.layerId < 0 || t.layerId >= n) continue;
            SetTapPositionToFrontMesh(t.layerId, TapUv(t.layerId, t.tapPos));
            SetDissolveToFrontMesh(t.layerId, 1.0f);
        }
    }
    if (onComplete) onComplete();
}

// Takes over `back`: an invalid layer destroys it at once, otherwise the end of the tween does.
void FreeModeFrontMeshesManager::AnimateDissolve(FrontMeshStruct back, int layerId, Vector2 tapPosition,
                                                 GradientColor color, bool isReverse, float duration) {
    if (!ValidLayer(layerId)) {
        DestroyMeshObject(back);
        return;
    }
    // A fill still running on this layer ends first. Its end would show its own colour; the
    // front keeps what the caller prepared for this one, so the newest request is what shows.
    if (animatingReverse_.size() < static_cast<size_t>(MeshCount()))
        animatingReverse_.resize(static_cast<size_t>(MeshCount()));
    const GradientColor prepared = GetGradientFrontMesh(layerId);
    const bool interruptedFill = IsAnimating(layerId) && !animatingReverse_[static_cast<size_t>(layerId)];
    // These are read before the kill, whose handler sets the dissolve to 1 and marks the layer as
    // no longer animating.
    const float interruptedAt = GetDessolveFrontMesh(layerId);
    KillLayerTweens(layerId);
    SetGradientToFrontMesh(layerId, prepared);

    const Vector2 uv = TapUv(layerId, tapPosition);
    if (duration < 0.0f) duration = FrontMeshGeometry::DissolveDuration(uv, dissolveTweenTime);
    float start = isReverse ? 1.0f : 0.0f;
    if (isReverse && interruptedFill) {
        // An undo of a fill still growing shrinks it from where it got to.
        start = std::clamp(interruptedAt, 0.0f, 1.0f);
        // The pace stays the same: an undo of 0.4 s that starts at 0.25 takes 0.1 s.
        duration *= start;
    }

    BeginAnimating(layerId);
    animatingReverse_[static_cast<size_t>(layerId)] = isReverse;
    SetDissolveToFrontMesh(layerId, start);
    if (isReverse)
        SetTapPositionToBackMesh(back, uv);
    else
        SetTapPositionToFrontMesh(layerId, uv);
    if (GameObject* go = FrontMeshes[static_cast<size_t>(layerId)].MeshObject.get()) go->SetActive(true);

    Ref<FreeModeFrontMeshesManager> self(this);
    const void* key = FrontMeshes[static_cast<size_t>(layerId)].Material.get();
    Tweens::To(
        TweenTarget(key), [self, layerId] { return self ? self->GetDessolveFrontMesh(layerId) : 0.0f; },
        [self, layerId](float v) {
            if (self) self->SetDissolveToFrontMesh(layerId, v);
        },
        isReverse ? 0.0f : 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnKill([self, layerId, color, isReverse, uv, back] {
            // Completed or cut short, the layer ends as the data holds it.
            DestroyMeshObject(back);
            FreeModeFrontMeshesManager* m = self.get();
            if (!m || !m->ValidLayer(layerId)) return;
            m->SetGradientToFrontMesh(layerId, color);
            m->SetDissolveToFrontMesh(layerId, 1.0f);
            // During an undo only the back mesh had this tap position; the front takes it now.
            if (isReverse) m->SetTapPositionToFrontMesh(layerId, uv);
            // Ended before the callback, so a listener already finds the layer idle.
            m->EndAnimating(layerId);
            if (m->OnAnimationDissolveFinish)
                m->OnAnimationDissolveFinish(m->FrontMeshes[static_cast<size_t>(layerId)]);
        });
}

void FreeModeFrontMeshesManager::Refresh() {
    for (int i = 0; i < MeshCount(); ++i) {
        SetGradientToFrontMesh(i, GradientColor::White());
        SetTapPositionToFrontMesh(i, {0, 0});
    }
}

void FreeModeFrontMeshesManager::StopReplay() {
    StopAllCoroutines(this);
    // A stopped LayerRoutine never removes its layer; an id left here would make the next replay
    // wait for that layer for ever.
    reproducingLayersIDs.clear();
    reproducing_ = false;
}

void FreeModeFrontMeshesManager::ReproduceColoring(const FreeModePreservationData& data,
                                                   std::function<void()> onComplete) {
    StopReplay();
    for (int i = 0; i < MeshCount(); ++i) SetDissolveToFrontMesh(i, 0.0f);
    reproducing_ = true;
    // The replay works on its own copy, so the caller's data may change or go away meanwhile.
    StartCoroutine(this, ReplayRoutine(std::make_shared<const FreeModePreservationData>(data), std::move(onComplete)));
}

Routine FreeModeFrontMeshesManager::ReplayRoutine(std::shared_ptr<const FreeModePreservationData> data,
                                                  std::function<void()> onComplete) {
    const int n = static_cast<int>(data->userActions.size());
    // Up to 40 actions start 0.1 s apart; beyond that all starts fit into 4 s, so 400 actions
    // start 0.01 s apart.
    const float step = FrontMeshGeometry::ReproduceStep(n);
    auto finished = std::make_shared<int>(0);
    const float begin = Time::time();
    // One driver starts each action's routine when its time comes, rather than thousands of
    // routines all waiting out their delays.
    int next = 0;
    while (next < n) {
        const float elapsed = Time::time() - begin;
        // One frame may start several: at a step of 0.05 a frame at 0.12 s starts actions 0, 1 and
        // 2. The small margin absorbs rounding.
        while (next < n && step * static_cast<float>(next) <= elapsed + 1e-5f) {
            StartCoroutine(this, LayerRoutine(data->userActions[static_cast<size_t>(next)], finished));
            ++next;
        }
        if (next < n) co_await NextFrame();
    }
    while (*finished < n) co_await NextFrame();
    reproducing_ = false;
    SetTapPositionAndGradientColor(data.get(), std::move(onComplete));
}

Routine FreeModeFrontMeshesManager::LayerRoutine(UserAction action, std::shared_ptr<int> finished) {
    const int layer = action.layerId;
    if (!ValidLayer(layer)) {
        // An action without a valid layer is counted too, otherwise ReplayRoutine would never see
        // all of them finished.
        ++*finished;
        co_return;
    }
    while (std::find(reproducingLayersIDs.begin(), reproducingLayersIDs.end(), layer) != reproducingLayersIDs.end())
        co_await NextFrame();
    reproducingLayersIDs.push_back(layer);
    FrontMeshStruct back = CreateBackMesh(layer);
    if (action.isReverse) {
        SetGradientToBackMesh(back, action.tap.color);
    } else {
        // The back mesh takes over what the layer showed, so the new colour grows over it; under
        // half dissolved the layer counts as still empty and white is used.
        SetGradientToBackMesh(
            back, GetDessolveFrontMesh(layer) < 0.5f ? GradientColor::White() : GetGradientFrontMesh(layer));
        SetTapPositionToBackMesh(back, GetTapPositionFrontMesh(layer));
        SetGradientToFrontMesh(layer, action.tap.color);
    }
    AnimateDissolve(back, layer, action.tap.tapPos, action.tap.color, action.isReverse, 0.3f);
    // As long as the tween above, so the layer is freed for its next action about when the fill
    // ends.
    co_await WaitForSeconds(0.3f);
    reproducingLayersIDs.erase(std::remove(reproducingLayersIDs.begin(), reproducingLayersIDs.end(), layer),
                               reproducingLayersIDs.end());
    ++*finished;
}

void FreeModeFrontMeshesManager::CancelReproducing(const FreeModePreservationData& data,
                                                   std::function<void()> onComplete) {
    StopReplay();
    for (int i = 0; i < MeshCount(); ++i) {
        // The kill comes first: its handler sets the dissolve to 1, which would undo the reset
        // below.
        KillLayerTweens(i);
        SetDissolveToFrontMesh(i, 0.0f);
    }
    SetTapPositionAndGradientColor(&data, std::move(onComplete));
}

void FreeModeFrontMeshesManager::RemoveAllMeshes() {
    // Stopped first, so no replay routine reaches for meshes that are being removed.
    StopReplay();
    FrontMeshesManager::RemoveAllMeshes();
}

}  // namespace Tintora::Coloring
