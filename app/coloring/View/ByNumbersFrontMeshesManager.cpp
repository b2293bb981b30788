#include "app/coloring/View/ByNumbersFrontMeshesManager.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/coloring/Model/ColoringConsts.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

const std::string ByNumbersFrontMeshesManager::PatternScale = "_PatternScale";
const std::string ByNumbersFrontMeshesManager::PatternAlpha = "_PatternAlpha";

float ByNumbersFrontMeshesManager::DissolveEnd(Vector2 uv) {
    const float t = std::clamp(2.0f * std::max(std::fabs(uv.x - 0.5f), std::fabs(uv.y - 0.5f)), 0.0f, 1.0f);
    return 0.6f + 0.4f * t;
}

float ByNumbersFrontMeshesManager::ReplayStep(int meshCount) {
    if (meshCount <= 0) return 0.25f;
    return std::min(4.0f / static_cast<float>(meshCount), 0.25f);
}

void ByNumbersFrontMeshesManager::Init(const VectorAsset& asset, const ByNumbersPreservationData* state) {
    InstantiateMeshes(asset);
    if (meshMaterial) patternAlpha_ = meshMaterial->GetFloat(PatternAlpha);
    patternScales_.assign(static_cast<size_t>(MeshCount()), 1.0f);
    keepOwn_.assign(static_cast<size_t>(MeshCount()), 0);
    for (int i = 0; i < MeshCount(); ++i) {
        const Rect& b = FrontMeshes[static_cast<size_t>(i)].Bounds;
        patternScales_[static_cast<size_t>(i)] = std::max(b.width, b.height) * patterScale;
    }
    Ref<ByNumbersFrontMeshesManager> self(this);
    OnAnimationDissolveFinish = [self](const FrontMeshStruct& mesh) {
        ByNumbersFrontMeshesManager* m = self.get();
        if (!m) return;
        for (int i = 0; i < m->MeshCount(); ++i)
            if (m->FrontMeshes[static_cast<size_t>(i)].MeshObject == mesh.MeshObject) m->DisableFrontMesh(i);
    };
    if (state)
        for (size_t i = 0; i < state->layersState.size(); ++i)
            if (state->layersState[i]) DisableFrontMesh(static_cast<int>(i));
}

void ByNumbersFrontMeshesManager::DisableFrontMesh(int layerId) {
    if (ValidLayer(layerId) && FrontMeshes[static_cast<size_t>(layerId)].MeshObject) SetLayerHidden(layerId, true);
}

Material* ByNumbersFrontMeshesManager::OwnMaterial(int layerId) {
    if (!ValidLayer(layerId)) return nullptr;
    if (!IsAnimating(layerId)) {
        BeginAnimating(layerId);
        Material* m = FrontMeshes[static_cast<size_t>(layerId)].Material.get();
        if (m) {
            m->SetFloat(PatternScale, patternScales_[static_cast<size_t>(layerId)]);
            m->SetFloat(PatternAlpha, patternAlpha_);
        }
    }
    return FrontMeshes[static_cast<size_t>(layerId)].Material.get();
}

void ByNumbersFrontMeshesManager::SetParam(int layerId, const std::string& name, float value) {
    if (Material* m = OwnMaterial(layerId)) m->SetFloat(name, value);
}

float ByNumbersFrontMeshesManager::GetFloat(int layerId, const std::string& name) const {
    if (!IsAnimating(layerId)) return 0.0f;
    return FrontMeshes[static_cast<size_t>(layerId)].Material->GetFloat(name);
}

void ByNumbersFrontMeshesManager::StopTweens(int layerId) {
    if (!IsAnimating(layerId)) return;
    const auto material = FrontMeshes[static_cast<size_t>(layerId)].Material;
    Tweens::Kill(static_cast<const void*>(material.get()));
}

void ByNumbersFrontMeshesManager::Release(int layerId) {
    if (!IsAnimating(layerId) || keepOwn_[static_cast<size_t>(layerId)]) return;
    if (GetFloat(layerId, FrontMeshesManager::Highlight) > 0.0f) return;
    EndAnimating(layerId);
}

void ByNumbersFrontMeshesManager::Highlight(const std::vector<int>* layerIds, bool recolor, bool random) {
    RemoveCurrentHighlight();
    _currentHighlightIds = layerIds;
    highlighted_ = layerIds ? *layerIds : std::vector<int>();
    if (!layerIds) return;
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Ref<ByNumbersFrontMeshesManager> self(this);
    for (int id : highlighted_) {
        if (!ValidLayer(id) || !FrontMeshes[static_cast<size_t>(id)].MeshObject) {
            LogWarning("Something went wrong on HighlightFrontMeshes at " + std::to_string(id));
            continue;
        }
        StopTweens(id);
        Material* m = OwnMaterial(id);
        if (!m) continue;
        const void* key = m;
        Tweens::To(
            TweenTarget(key), [self, id] { return self ? self->GetFloat(id, FrontMeshesManager::Highlight) : 0.0f; },
            [self, id](float v) {
                if (self) self->SetParam(id, FrontMeshesManager::Highlight, v);
            },
            1.0f, 0.6f)
            .SetEase(Ease::OutQuad);
        if (recolor) {
            const Color c = random ? Color(unit(engine), unit(engine), unit(engine), 1.0f)
                                   : Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
            SetColorToMesh(id, c);
        }
    }
}

void ByNumbersFrontMeshesManager::HighlightLayers(const std::vector<int>* layerIds) {
    if (layerIds && layerIds == _currentHighlightIds) return;
    Highlight(layerIds, false, false);
}

void ByNumbersFrontMeshesManager::HighlightLayersRandom(const std::vector<int>* layerIds) {
    Highlight(layerIds, true, true);
}

void ByNumbersFrontMeshesManager::HighlightLayersAsGray(const std::vector<int>* layerIds) {
    Highlight(layerIds, true, false);
}

void ByNumbersFrontMeshesManager::RemoveCurrentHighlight() {
    if (_currentHighlightIds) {
        for (int id : highlighted_) {
            if (!ValidLayer(id)) continue;
            StopTweens(id);
            if (IsAnimating(id)) SetParam(id, FrontMeshesManager::Highlight, 0.0f);
            // The highlight's colour goes with it, so the layer looks as before in the batch.
            if (!keepOwn_[static_cast<size_t>(id)]) SetColorToMesh(id, Color::white());
            Release(id);
        }
    }
    _currentHighlightIds = nullptr;
    highlighted_.clear();
}

void ByNumbersFrontMeshesManager::AnimateDissolve(int layerId, Vector2 tapPosition, Color32 finishColor,
                                                  bool isReverse) {
    if (!ValidLayer(layerId)) return;
    StopTweens(layerId);
    const Vector2 uv = TapUv(layerId, tapPosition);
    const float e = DissolveEnd(uv);
    keepOwn_[static_cast<size_t>(layerId)] = 1;
    Material* m = OwnMaterial(layerId);
    if (!m) return;
    SetDissolveToFrontMesh(layerId, isReverse ? e : 0.0f);
    SetParam(layerId, FrontMeshesManager::IsReverse, isReverse ? 1.0f : 0.0f);
    SetTapPositionToFrontMesh(layerId, uv);
    SetLayerHidden(layerId, false);
    Ref<ByNumbersFrontMeshesManager> self(this);
    const void* key = m;
    Tweens::To(
        TweenTarget(key), [self, layerId] { return self ? self->GetDessolveFrontMesh(layerId) : 0.0f; },
        [self, layerId](float v) {
            if (self) self->SetDissolveToFrontMesh(layerId, v);
        },
        isReverse ? 0.0f : e, e * dissolveTweenTime)
        .SetEase(Ease::Linear)
        .OnKill([self, layerId, finishColor] {
            ByNumbersFrontMeshesManager* mm = self.get();
            if (!mm || !mm->ValidLayer(layerId)) return;
            if (mm->OnAnimationDissolveFinish)
                mm->OnAnimationDissolveFinish(mm->FrontMeshes[static_cast<size_t>(layerId)]);
            mm->SetColorToMesh(layerId, Color(finishColor));
        });
}

void ByNumbersFrontMeshesManager::ReproduceColoring(const ByNumbersPreservationData& state,
                                                    std::function<void()> onComplete) {
    const float step = ReplayStep(MeshCount());
    Ref<ByNumbersFrontMeshesManager> self(this);
    const size_t n = std::min(state.layersState.size(), static_cast<size_t>(MeshCount()));
    for (size_t i = 0; i < n; ++i) {
        if (!state.layersState[i]) continue;
        const int id = static_cast<int>(i);
        keepOwn_[i] = 1;
        StopTweens(id);
        Material* m = OwnMaterial(id);
        if (!m) continue;
        m->SetFloat(PatternAlpha, 0.0f);
        SetColorToMesh(id, Color(ColoringConsts::WhiteColor32));
        SetDissolveToFrontMesh(id, 0.0f);
        const Vector2 uv = TapUv(id, i < state.tapPosition.size() ? state.tapPosition[i] : Vector2());
        SetTapPositionToFrontMesh(id, uv);
        SetLayerHidden(id, false);
        const float e = DissolveEnd(uv);
        const int tap = i < state.tapId.size() ? state.tapId[i] : 0;
        const void* key = m;
        Tweens::To(
            TweenTarget(key), [self, id] { return self ? self->GetDessolveFrontMesh(id) : 0.0f; },
            [self, id](float v) {
                if (self) self->SetDissolveToFrontMesh(id, v);
            },
            e, e)
            .SetEase(Ease::OutQuart)
            .SetDelay(step * static_cast<float>(tap) + 0.1f)
            .OnComplete([self, id] {
                if (self) self->SetLayerHidden(id, true);
            });
    }
    DoActionAfterDelay(std::move(onComplete), 5.0f);
}

void ByNumbersFrontMeshesManager::StopReproduceColoring(const ByNumbersPreservationData& state,
                                                        std::function<void()> onComplete) {
    StopAllCoroutines(this);
    const size_t n = std::min(state.layersState.size(), static_cast<size_t>(MeshCount()));
    for (size_t i = 0; i < n; ++i) {
        if (!state.layersState[i]) continue;
        const int id = static_cast<int>(i);
        keepOwn_[i] = 1;
        StopTweens(id);
        Material* m = OwnMaterial(id);
        if (!m) continue;
        m->SetFloat(PatternAlpha, 0.0f);
        SetColorToMesh(id, Color(ColoringConsts::WhiteColor32));
        SetDissolveToFrontMesh(id, 1.0f);
        SetTapPositionToFrontMesh(id, TapUv(id, i < state.tapPosition.size() ? state.tapPosition[i] : Vector2()));
        SetLayerHidden(id, false);
    }
    if (onComplete) onComplete();
}

void ByNumbersFrontMeshesManager::RefreshAlpha() {
    if (meshMaterial) patternAlpha_ = meshMaterial->GetFloat(PatternAlpha);
    for (int i = 0; i < MeshCount(); ++i)
        if (IsAnimating(i)) FrontMeshes[static_cast<size_t>(i)].Material->SetFloat(PatternAlpha, patternAlpha_);
}

void ByNumbersFrontMeshesManager::RemoveAllMeshes() {
    _currentHighlightIds = nullptr;
    highlighted_.clear();
    FrontMeshesManager::RemoveAllMeshes();
    patternScales_.clear();
    keepOwn_.clear();
}

}  // namespace Tintora::Coloring
