#pragma once
// Keeps at most one of its toggles on; unless allowSwitchOff, the one that is on cannot be
// clicked off.
#include <vector>

#include "engine/core/Component.hpp"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // --- for the toggles ---
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // `t` was turned on: the others go off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);

private:
    Engine::PerInstance<std::vector<Toggle*>> toggles_;
};

}  // namespace Engine::UI
