/*
 * Keeps a non-owning list of the registered toggles and enforces that one of them at most stays
 * on. Each toggle registers itself and reports when it turns on; the group then switches the rest
 * off.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace Engine::UI {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Set refuses to turn off the last toggle that is on, so the rule is lifted for the loop.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Iterates over a copy, as a callback may register or unregister toggles and change the list.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (sendCallback) t->onValueChanged.Raise(false);
        }
}

}  // namespace Engine::UI
