#pragma once
// A control showing one of its options; a click opens the list of all of them over everything
// else (below the control, or above it when the root canvas has no room below), a pick (or a
// tap anywhere outside the list) closes it. The value setter notifies only
// on a change.
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
public:
    // Above every canvas the app makes.
    static constexpr int ListSortingOrder = 30000;

    Dropdown() = default;

    std::vector<std::string> options;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    float itemHeight = 40.0f;
    int itemFontSize = 24;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    bool isExpanded() const { return list_.get() != nullptr; }
    void Show();
    void Hide();
    // The opened list's object ("Dropdown List"), or null.
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    int value_ = 0;
    Engine::PerInstance<Ref<GameObject>> list_;
    Engine::PerInstance<Ref<GameObject>> blocker_;
};

}  // namespace Engine::UI
