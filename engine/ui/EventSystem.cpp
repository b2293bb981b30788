/*
 * Follows one pointer at a time from the frame's input events. Update sends each down, move and up
 * to Press, MoveTo and Release, which share data_ and the pressed and dragged objects; Hover runs
 * only while nothing is pressed. Targets are found by taking the top raycast hit and climbing to
 * the nearest object with a fitting handler. Handlers run in the middle of these steps and may
 * change data_ or switch this component off, so several steps read state again after a call.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/ChangeEpoch.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace Engine::UI {
namespace {

// The one instance that processes input; further enabled ones idle in Update until this is null.
EventSystem* gCurrent = nullptr;

// Graphics of one canvas unit in draw order; nested canvases that draw on their own are left
// to their own unit.
// Called on an active unit and then only on active children, so activeSelf is enough below.
void Gather(Transform* t, const std::vector<Canvas*>& units, const Canvas* unit, std::vector<Graphic*>& out,
            bool top = true) {
    GameObject* go = t->gameObject();
    if (top ? !go->activeInHierarchy() : !go->activeSelf()) return;
    bool first = true;
    for (auto& comp : go->components()) {
        const unsigned roles = comp->uiRoles();
        if (!(roles & Component::UiCanvas) || comp->isDestroying()) continue;
        // Only the first canvas counts, as GetComponent would find it.
        if (!first) break;
        first = false;
        auto* c = static_cast<Canvas*>(comp.get());
        // A nested canvas that is not in units has no pass of its own, so its graphics are
        // gathered with this unit.
        if (c != unit && c->isActiveAndEnabled() && std::find(units.begin(), units.end(), c) != units.end()) return;
    }
    // An object's own graphics go in before its children's, so later entries lie on top and
    // RaycastAll reads the list backwards.
    for (auto& comp : go->components())
        if ((comp->uiRoles() & Component::UiGraphic) && !comp->isDestroying())
            if (auto* g = static_cast<Graphic*>(comp.get()); g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : t->children()) Gather(child, units, unit, out, false);
}

}  // namespace

EventSystem* EventSystem::current() { return gCurrent; }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> units = UiRenderer::CanvasesInDrawOrder();
    std::vector<Graphic*> graphics;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        Canvas* canvas = *it;
        graphics.clear();
        Gather(canvas->transform(), units, canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget) continue;
            RectTransform* rt = graphic->rectTransform();
            Rect r;
            if (!rt || !rt->GetScreenRect(r) || !r.Contains(p)) continue;
            if (UiRenderer::IsClippedAt(rt, p)) continue;
            if (!CanvasGroup::BlocksRaycasts(rt)) continue;
            hits.push_back({graphic->gameObject(), graphic, canvas});
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::mousePosition()).empty(); }

float EventSystem::DragThresholdPixels() const {
    // With the default of 10, a 1080 by 1920 screen needs 20 pixels; the floor of 1 keeps the side
    // positive for an empty screen.
    const float shortSide = static_cast<float>(std::max(1, std::min(Screen::width(), Screen::height())));
    return dragThreshold * shortSide / ReferenceShortSide;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the calls, so a handler asking for the selection sees the new object. If
    // OnDeselect selects something else, the check below skips the outdated OnSelect.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && selected_.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnEnable() {
    // The first one enabled keeps the role. The query captures nothing, so it does not depend on
    // which instance installed it.
    if (!gCurrent) gCurrent = this;
    Input::SetPointerOverUiQuery([](Vector2 p) { return !RaycastAll(p).empty(); });
}

void EventSystem::OnDisable() {
    if (gCurrent == this) {
        gCurrent = nullptr;
        Input::SetPointerOverUiQuery(nullptr);
    }
    // A drag in progress gets its end event here, because clearing pressed_ makes Update ignore
    // the pointer's later up event.
    if (pressed_ && data_.dragging && drag_.get())
        Execute<IEndDragHandler>(drag_.get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    pressed_ = false;
    data_.dragging = false;
}

GameObject* EventSystem::TopHit(Vector2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::Update() {
    // Another one was switched off: this one takes over.
    if (!gCurrent) OnEnable();
    if (gCurrent != this) return;
    for (const PointerEvent& e : Input::pointerEvents()) {
        if (e.id < 0) continue;  // the made-up fingers of a ctrl+drag pinch
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (!pressed_) {
                    pressId_ = e.id;
                    Press(e.position);
                }
                break;
            case PointerEvent::Kind::Move:
                if (pressed_ && e.id == pressId_) MoveTo(e.position);
                break;
            case PointerEvent::Kind::Up:
                if (pressed_ && e.id == pressId_) Release(e.position);
                break;
        }
        // A handler may have disabled this component, and the remaining events are then not its to
        // process.
        if (gCurrent != this) return;
    }
    if (!pressed_) {
        // A pointer that stands still meets only what moves under it: looking a few times a
        // second is enough, and an idle screen does not walk every graphic every frame.
        // With nothing in the world changed either, once a second.
        const Vector2 p = Input::mousePosition();
        bool look = !hoverChecked_ || p.x != data_.position.x || p.y != data_.position.y;
        // At 15 frames per check, a changed epoch triggers a look at the next check; an unchanged
        // one only at the fourth, after 60 frames.
        if (!look && ++stillFrames_ >= StillHoverFrames) {
            stillFrames_ = 0;
            look = ChangeEpoch::value() != hoverEpoch_ || ++quietLooks_ >= 4;
        }
        if (look) {
            Hover(p);
            hoverChecked_ = true;
            stillFrames_ = 0;
            quietLooks_ = 0;
            hoverEpoch_ = ChangeEpoch::value();
        }
    } else {
        hoverChecked_ = false;
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) Scroll(Input::mousePosition(), wheel);
}

void EventSystem::UpdateEnter(GameObject* hit) {
    // Handlers are compared, not hits, so moving between two children of one handler sends neither
    // exit nor enter.
    GameObject* target = GetEventHandler<IPointerEnterHandler>(hit);
    GameObject* old = enter_.get();
    if (target == old) return;
    if (old) Execute<IPointerExitHandler>(old, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    enter_ = target;
    data_.pointerEnter = target;
    if (target) Execute<IPointerEnterHandler>(target, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Hover(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    UpdateEnter(TopHit(p));
}

void EventSystem::Press(Vector2 p) {
    pressed_ = true;
    data_.delta = {};
    data_.position = p;
    data_.pressPosition = p;
    data_.pointerId = pressId_;
    data_.button = 0;
    data_.eligibleForClick = true;
    // Set anew for each press; a handler may clear it in OnInitializePotentialDrag, and the next
    // move then starts the drag whatever the distance.
    data_.useDragThreshold = true;
    data_.dragging = false;
    GameObject* hit = TopHit(p);
    UpdateEnter(hit);
    data_.rawPointerPress = hit;

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Without a down handler the nearest click handler counts as pressed, so click-only objects
    // still work.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const double now = Input::time();
    // Time runs from press to press: presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2
    // and 1.
    if (pressed && pressed == lastClickObject_ && now - data_.clickTime < MultiClickSeconds)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;
    lastClickObject_ = pressed;
    press_ = pressed;
    data_.pointerPress = pressed;

    // A press that finds no handler passes null and so clears the selection.
    SetSelectedGameObject(pressed);

    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    drag_ = drag;
    data_.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::MoveTo(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    UpdateEnter(TopHit(p));

    // A drag target that went away (destroyed, disabled) ends the drag without an end event.
    if (drag_.get() == nullptr || !detail::HasHandler<IDragHandler>(drag_.get())) {
        if (data_.dragging) data_.dragging = false;
        drag_ = nullptr;
        data_.pointerDrag = nullptr;
    }
    GameObject* drag = drag_.get();
    if (drag && !data_.dragging &&
        (!data_.useDragThreshold || Vector2::Distance(data_.pressPosition, p) >= DragThresholdPixels())) {
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // OnBeginDrag may have handed the drag on through PassDragToParent, so the target is taken
        // from data_ again. If it came back null, drag_ is cleared too and later moves do not
        // offer the drag again.
        data_.dragging = data_.pointerDrag != nullptr;
        drag_ = data_.pointerDrag;
        if (data_.dragging && press_.get() != drag_.get()) {
            // The drag belongs to someone else: the press is cancelled.
            if (GameObject* pressed = press_.get())
                Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            // With press_ gone as well, Release sends this object neither a second up nor a click.
            data_.eligibleForClick = false;
            press_ = nullptr;
            data_.pointerPress = nullptr;
        }
    }
    if (data_.dragging && drag_.get()) Execute<IDragHandler>(drag_.get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 p) {
    // The up event can be the first to report this position; the drag must begin or advance before
    // it is ended.
    if (p != data_.position) MoveTo(p);
    data_.position = p;
    GameObject* hit = TopHit(p);
    if (GameObject* pressed = press_.get()) {
        Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // The click handler found under the release point must be the pressed object itself:
        // sliding off a button before lifting gives it an up but no click.
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
        if (data_.eligibleForClick && clickTarget == pressed)
            Execute<IPointerClickHandler>(pressed, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging && drag_.get())
        Execute<IEndDragHandler>(drag_.get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = nullptr;
    drag_ = nullptr;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    // A finger that lifts leaves nothing under it; the mouse still hovers.
    if (pressId_ != Input::MouseId)
        UpdateEnter(nullptr);
    else
        UpdateEnter(hit);
}

void EventSystem::Scroll(Vector2 p, Vector2 steps) {
    data_.scrollDelta = steps;
    data_.position = p;
    ExecuteHierarchy<IScrollHandler>(TopHit(p), [this](IScrollHandler& h) { h.OnScroll(data_); });
    data_.scrollDelta = {};
}

GameObject* EventSystem::PassDragToParent(GameObject* from, PointerEventData& data) {
    // The search starts at the parent, or from would find itself.
    Transform* parent = from && from->transform() ? from->transform()->parent() : nullptr;
    GameObject* next = parent ? GetEventHandler<IDragHandler>(parent->gameObject()) : nullptr;
    data.pointerDrag = next;
    if (!next) return nullptr;
    Execute<IInitializePotentialDragHandler>(
        next, [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    Execute<IBeginDragHandler>(next, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // next may have passed the drag further up from its own OnBeginDrag, so the final target is in
    // data, not in next.
    return data.pointerDrag;
}

void EventSystem::FeedSdlEvent(const SDL_Event& event) { InputField::FeedTextEvent(event); }

}  // namespace Engine::UI
