/*
 * Stores SDL events as they arrive and replays them once per frame into a single shared State,
 * which the polling getters then read. Feed only queues; BeginFrame, run as a FrameStart hook,
 * clears the previous frame's results and passes each queued event through Apply. Mouse, fingers
 * and the Ctrl-drag pinch all go through ContactDown, ContactMove and ContactUp, which keep the
 * contact list and the pointer event list in step. An event fed after BeginFrame therefore shows
 * up in the next frame.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/Time.hpp"

namespace Engine {
namespace {

// Bounds the three button arrays; the indices ButtonIndex returns must stay below it.
constexpr int ButtonCount = 3;

struct State {
    std::vector<SDL_Event> queue;
    std::vector<PointerEvent> events;
    // Oldest contact first: ContactDown appends and ContactUp erases in place. The finger handlers
    // rely on this order.
    std::vector<Touch> contacts;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    // Counts up and is not reused when a finger lifts, so a new touch can't be mistaken for an
    // earlier one until Reset.
    int nextTouchId = 1;
    bool held[ButtonCount] = {};
    bool down[ButtonCount] = {};
    bool up[ButtonCount] = {};
    // The first finger stands in for the left button while no mouse button holds it.
    bool touchHoldsPrimary = false;
    Vector2 pointer;
    Vector2 wheel;
    bool leftCtrl = false, rightCtrl = false;
    bool ctrlPinch = false;
    Vector2 ctrlPinchOrigin;
    double time = 0.0;
    std::function<bool(Vector2)> overUi;
};

// A function-local static is built on first call, so it is usable even during static
// initialization.
State& S() {
    static State s;
    return s;
}

// The variable exists only for its initializer, which registers the hook during static
// initialization.
[[maybe_unused]] const int frameHook = FrameHooks::Add(FramePhase::FrameStart, &Input::BeginFrame, -100);

// At least 1, so that CtrlPinchPositions never divides by a zero height.
float ScreenW() { return static_cast<float>(std::max(1, Screen::width())); }
float ScreenH() { return static_cast<float>(std::max(1, Screen::height())); }

// Window coordinates (top-left origin) to screen pixels; the two differ on high-DPI displays.
Vector2 FromWindow(Uint32 windowId, float x, float y) {
    // The scale stays 1 when video is not running, the window is unknown or a size is zero.
    // Example: a 600-high window with a 1200-high drawable gives sy = 2, so y = 100 on a 1200-high
    // screen becomes 1200 - 200 = 1000.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            SDL_GL_GetDrawableSize(w, &dw, &dh);
            if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
                sx = static_cast<float>(dw) / static_cast<float>(ww);
                sy = static_cast<float>(dh) / static_cast<float>(wh);
            }
        }
    }
    return {x * sx, ScreenH() - y * sy};
}

Vector2 FromTouch(float nx, float ny) { return {nx * ScreenW(), (1.0f - ny) * ScreenH()}; }

// The pointer goes stale as soon as a contact is added or removed.
Touch* FindContact(int id) {
    for (auto& c : S().contacts)
        if (c.id == id) return &c;
    return nullptr;
}

void ContactDown(int id, Vector2 p) {
    auto& s = S();
    s.contacts.push_back({id, p});
    s.events.push_back({PointerEvent::Kind::Down, id, p});
}

void ContactMove(int id, Vector2 p) {
    Touch* c = FindContact(id);
    // A mouse moving with no left button down has no contact, so hovering produces no Move event.
    if (!c || c->position == p) return;
    c->position = p;
    S().events.push_back({PointerEvent::Kind::Move, id, p});
}

void ContactUp(int id, Vector2 p) {
    auto& s = S();
    auto it = std::find_if(s.contacts.begin(), s.contacts.end(), [id](const Touch& t) { return t.id == id; });
    // An unknown id is ignored, so no Up is emitted without a contact to end.
    if (it == s.contacts.end()) return;
    s.contacts.erase(it);
    s.events.push_back({PointerEvent::Kind::Up, id, p});
}

void CtrlPinchPositions(Vector2 cursor, Vector2& a, Vector2& b) {
    auto& s = S();
    const float half = Input::CtrlPinchHalfSpan * std::min(ScreenW(), ScreenH());
    // The spread is exponential in the vertical drag: f is 1 at the origin, 2 after dragging up by
    // CtrlPinchDoublingDrag of the screen height and 0.5 after the same drag down. It stays
    // positive, so the two points don't swap sides.
    const float f = std::exp2((cursor.y - s.ctrlPinchOrigin.y) / (Input::CtrlPinchDoublingDrag * ScreenH()));
    a = s.ctrlPinchOrigin - Vector2(half * f, 0.0f);
    b = s.ctrlPinchOrigin + Vector2(half * f, 0.0f);
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Finger ids start at 1; the mouse and pinch ids must not be positive for this test to hold.
bool IsRealTouch(int id) { return id > 0; }

bool AnyRealTouch() {
    for (auto& c : S().contacts)
        if (IsRealTouch(c.id)) return true;
    return false;
}

void MouseButton(const SDL_MouseButtonEvent& e, bool pressed) {
    auto& s = S();
    const int b = ButtonIndex(e.button);
    if (b < 0) return;
    const Vector2 p = FromWindow(e.windowID, static_cast<float>(e.x), static_cast<float>(e.y));
    s.pointer = p;
    // While a finger holds the primary button the mouse's left button does not take part.
    if (b == 0 && s.touchHoldsPrimary) return;
    // Drops a repeated press, and a release whose button ReleaseAll has already let go.
    if (pressed == s.held[b]) return;
    s.held[b] = pressed;
    (pressed ? s.down : s.up)[b] = true;
    // Right and middle buttons set flags only; they never create a contact.
    if (b != 0) return;
    if (pressed) {
        // Ctrl matters only at the moment of the press. Letting go of it mid-drag leaves the pinch
        // running until the button is released.
        if (s.leftCtrl || s.rightCtrl) {
            s.ctrlPinch = true;
            s.ctrlPinchOrigin = p;
            Vector2 a, c;
            CtrlPinchPositions(p, a, c);
            ContactDown(Input::CtrlPinchIdA, a);
            ContactDown(Input::CtrlPinchIdB, c);
        } else {
            ContactDown(Input::MouseId, p);
        }
    } else if (s.ctrlPinch) {
        s.ctrlPinch = false;
        Vector2 a, c;
        CtrlPinchPositions(p, a, c);
        ContactUp(Input::CtrlPinchIdA, a);
        ContactUp(Input::CtrlPinchIdB, c);
    } else {
        ContactUp(Input::MouseId, p);
    }
}

void MouseMotion(const SDL_MouseMotionEvent& e) {
    auto& s = S();
    const Vector2 p = FromWindow(e.windowID, static_cast<float>(e.x), static_cast<float>(e.y));
    s.pointer = p;
    if (s.ctrlPinch) {
        Vector2 a, c;
        CtrlPinchPositions(p, a, c);
        ContactMove(Input::CtrlPinchIdA, a);
        ContactMove(Input::CtrlPinchIdB, c);
    } else {
        ContactMove(Input::MouseId, p);
    }
}

void FingerDown(const SDL_TouchFingerEvent& e) {
    auto& s = S();
    const auto key = std::make_pair(e.touchId, e.fingerId);
    if (s.fingers.count(key)) return;
    // Must be read before ContactDown, which would make the answer always false.
    const bool first = !AnyRealTouch();
    const int id = s.nextTouchId++;
    s.fingers[key] = id;
    const Vector2 p = FromTouch(e.x, e.y);
    ContactDown(id, p);
    if (first) {
        s.pointer = p;
        // If the mouse already holds the left button, the finger leaves it alone and
        // touchHoldsPrimary stays false, so lifting the finger won't release it.
        if (!s.held[0]) {
            s.held[0] = s.down[0] = true;
            s.touchHoldsPrimary = true;
        }
    }
}

void FingerMotion(const SDL_TouchFingerEvent& e) {
    auto& s = S();
    auto it = s.fingers.find({e.touchId, e.fingerId});
    if (it == s.fingers.end()) return;
    const Vector2 p = FromTouch(e.x, e.y);
    ContactMove(it->second, p);
    // Only the oldest finger still down steers the pointer, hence the break at the first real
    // touch. When it lifts, the next oldest takes over at its next motion.
    for (auto& c : s.contacts)
        if (IsRealTouch(c.id)) {
            if (c.id == it->second) s.pointer = p;
            break;
        }
}

void FingerUp(const SDL_TouchFingerEvent& e) {
    auto& s = S();
    auto it = s.fingers.find({e.touchId, e.fingerId});
    if (it == s.fingers.end()) return;
    const int id = it->second;
    s.fingers.erase(it);
    const Vector2 p = FromTouch(e.x, e.y);
    // Worked out before ContactUp removes the contact from the list.
    const bool wasOldest = [&] {
        for (auto& c : s.contacts)
            if (IsRealTouch(c.id)) return c.id == id;
        return false;
    }();
    ContactUp(id, p);
    if (wasOldest) s.pointer = p;
    // The button is released with the last finger, not the first: with A down, B down, A up, it
    // stays held until B lifts.
    if (!AnyRealTouch() && s.touchHoldsPrimary) {
        s.touchHoldsPrimary = false;
        s.held[0] = false;
        s.up[0] = true;
    }
}

void Wheel(const SDL_MouseWheelEvent& e) {
    float x = e.preciseX, y = e.preciseY;
    // Falls back to the whole-step values when the precise ones are both zero.
    if (x == 0.0f && y == 0.0f) {
        x = static_cast<float>(e.x);
        y = static_cast<float>(e.y);
    }
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
    }
    // Adds up, since several wheel events can arrive in one frame.
    S().wheel += Vector2(x, y);
}

void Key(const SDL_KeyboardEvent& e, bool pressed) {
    auto& s = S();
    if (e.keysym.sym == SDLK_LCTRL) s.leftCtrl = pressed;
    if (e.keysym.sym == SDLK_RCTRL) s.rightCtrl = pressed;
}

// Nothing may stay held once the window no longer hears the pointer.
void ReleaseAll() {
    auto& s = S();
    // Iterates over a copy because ContactUp erases from the original.
    auto contacts = s.contacts;
    for (auto& c : contacts) ContactUp(c.id, c.position);
    // With the map empty, later motion or lift events of these fingers are ignored.
    s.fingers.clear();
    s.ctrlPinch = false;
    s.touchHoldsPrimary = false;
    s.leftCtrl = s.rightCtrl = false;
    for (int b = 0; b < ButtonCount; ++b)
        if (s.held[b]) {
            s.held[b] = false;
            s.up[b] = true;
        }
}

void Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen's fingers also arrive as mouse events; they are taken as fingers.
            if (e.button.which != SDL_TOUCH_MOUSEID) MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) MouseMotion(e.motion);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) Wheel(e.wheel);
            break;
        case SDL_FINGERDOWN: FingerDown(e.tfinger); break;
        case SDL_FINGERMOTION: FingerMotion(e.tfinger); break;
        case SDL_FINGERUP: FingerUp(e.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(e.key, e.type == SDL_KEYDOWN); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default: break;
    }
}

bool ValidButton(int b) { return b >= 0 && b < ButtonCount; }

}  // namespace

// Changes no input state; it only filters out event types that Apply doesn't handle.
void Input::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_WINDOWEVENT: S().queue.push_back(event); break;
        default: break;
    }
}

void Input::BeginFrame() {
    auto& s = S();
    s.events.clear();
    s.wheel = {};
    // Down and up last one frame. A press and release within the same frame leave both true while
    // held is already false.
    for (int b = 0; b < ButtonCount; ++b) s.down[b] = s.up[b] = false;
    s.time += Time::unscaledDeltaTime();
    auto queue = std::move(s.queue);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    s.queue.clear();
    for (const auto& e : queue) Apply(e);
}

// Also drops queued events and the UI query and restarts touch ids at 1; contacts vanish without
// Up events.
void Input::Reset() { S() = State{}; }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
Vector2 Input::mousePosition() { return S().pointer; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() { return static_cast<int>(S().contacts.size()); }

// The index is a position in the contact list, not a touch id, and shifts when an older contact
// ends. Out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& c = S().contacts;
    if (index < 0 || index >= static_cast<int>(c.size())) return {};
    return c[static_cast<size_t>(index)];
}

// Refers to the live list, which the next BeginFrame clears; copy it to keep events longer.
const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }

double Input::time() { return S().time; }

void Input::SetPointerOverUiQuery(std::function<bool(Vector2 screenPos)> query) { S().overUi = std::move(query); }

// False while no query is set.
bool Input::IsPointerOverUi(Vector2 screenPos) {
    const auto& q = S().overUi;
    return q && q(screenPos);
}

}  // namespace Engine
