#pragma once
// Alpha and interaction flags for a whole subtree. Alphas of nested groups multiply, and the
// flags of nested groups combine (any false wins), unless a group ignores its parents.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace Engine::UI {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    CanvasGroup();
    ~CanvasGroup() override;
    float alpha = 1.0f;
    unsigned uiRoles() const override { return UiCanvasGroup; }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above `t` (and on it) make of it.
    static float EffectiveAlpha(const Transform* t);
    static bool IsInteractable(const Transform* t);
    static bool BlocksRaycasts(const Transform* t);
    // Every group that exists (its plain fields change without telling anyone: the frame
    // digest reads them all).
    static const std::vector<CanvasGroup*>& all();
    // A digest of every group's interaction flags, taken once a frame: while it and the
    // ChangeEpoch stand still, IsInteractable gives what it gave before.
    static uint64_t FlagsDigest();

protected:
    void OnCopied() override;
};

}  // namespace Engine::UI
