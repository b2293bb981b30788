#pragma once
// Turns the frame's pointer input into UI events. One per app; the primary pointer (the mouse,
// or the first finger down) is followed, further fingers are left to the touch controller.
//
// A raycast walks the canvases from the top one down and, within a canvas, the graphics from
// the last drawn down. It hits raycast-target graphics whose rect holds the point, that no mask
// cuts away and whose canvas groups block raycasts.
//
// A press goes to the hit object's down handler (or the first ancestor's). When it moves past
// the drag threshold, the drag handler above the hit begins a drag; a drag handler that does
// not want it passes it up (PassDragToParent). A drag taken by another object than the one
// pressed cancels the click, as on a phone: a button inside a scroll view does not fire when
// the view is dragged.
//
// The drag threshold is dragThreshold pixels on a screen whose shorter side is 540 pixels, and
// proportionally more or less on other screens, so that it is the same distance under the
// finger whatever the resolution.
#include <SDL.h>

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Engine::UI {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    static constexpr float ReferenceShortSide = 540.0f;
    // Two clicks closer than this count up clickCount.
    static constexpr double MultiClickSeconds = 0.3;
    // A pointer standing still is hit-tested again every this many frames.
    static constexpr int StillHoverFrames = 15;

    float dragThreshold = 10.0f;

    // The enabled event system, or null.
    static EventSystem* current();

    // Graphics under a screen point, the top one first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the primary pointer is over a UI raycast target.
    static bool IsPointerOverGameObject();
    // The threshold in screen pixels for the current screen.
    float DragThresholdPixels() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    const PointerEventData& pointer() const { return data_; }

    // --- sending events ---
    // The object at or above `go` that has a handler of kind H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls every active handler of kind H on `go`; false when there is none.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& call);
    // Execute on the first object at or above `go` with a handler; returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call);

    // For a drag handler that does not want the drag it was offered in OnBeginDrag: hands it to
    // the next drag handler above `from` (which hears InitializePotentialDrag and BeginDrag) and
    // makes that the drag's target. Returns the new target, or null when there is none.
    static GameObject* PassDragToParent(GameObject* from, PointerEventData& data);

    // UI events carried by SDL events (text input and keys); the main loop calls this for every
    // polled event.
    static void FeedSdlEvent(const SDL_Event& event);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vector2 p);
    void MoveTo(Vector2 p);
    void Release(Vector2 p);
    void Hover(Vector2 p);
    void Scroll(Vector2 p, Vector2 steps);
    void UpdateEnter(GameObject* hit);
    GameObject* TopHit(Vector2 p) const;

    PointerEventData data_;
    bool pressed_ = false;
    int pressId_ = 0;
    GameObject* lastClickObject_ = nullptr;
    Ref<GameObject> enter_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Ref<GameObject> selected_;
    bool hoverChecked_ = false;
    int stillFrames_ = 0;
    int quietLooks_ = 0;
    uint64_t hoverEpoch_ = 0;
};

// ---- templates ----

namespace detail {
template <class H>
bool HasHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}
}  // namespace detail

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (detail::HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return false;
    // A handler may add or remove components; work on the list as it was.
    std::vector<Ref<Component>> list;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
    bool any = false;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace Engine::UI
