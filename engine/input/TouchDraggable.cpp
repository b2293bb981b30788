/*
 * Keeps a list of the enabled draggables, so that a touch camera can ask which one lies under a
 * world point.
 */
#include "engine/input/TouchDraggable.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.hpp"

namespace Engine {
namespace {
// Holds plain pointers and owns nothing; OnDisable must remove an object before it goes away.
std::vector<TouchDraggable*>& Registry() {
    static std::vector<TouchDraggable*> list;
    return list;
}
}  // namespace

// Takes the object off the list if it is still there; registered_ makes a repeated call harmless.
TouchDraggable::~TouchDraggable() { OnDisable(); }

void TouchDraggable::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void TouchDraggable::OnDisable() {
    if (!registered_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

bool TouchDraggable::Contains(Vector2 worldPoint) const {
    const Vector3 p = transform()->position();
    return std::fabs(worldPoint.x - p.x) <= size.x * 0.5f && std::fabs(worldPoint.y - p.y) <= size.y * 0.5f;
}

// Only a strictly smaller z replaces the best, so on a tie the one enabled first wins.
TouchDraggable* TouchDraggable::FindAt(Vector2 worldPoint) {
    TouchDraggable* best = nullptr;
    for (TouchDraggable* d : Registry())
        if (d->Contains(worldPoint) && (!best || d->transform()->position().z < best->transform()->position().z))
            best = d;
    return best;
}

}  // namespace Engine
