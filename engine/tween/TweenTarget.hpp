#pragma once
// What a tween animates, for kill-by-target and for safe mode. The key identifies the target;
// the lifetime token, present for engine objects only, tells that it was destroyed. Other
// targets (a material, an audio source) give a key alone and are never seen as dead.
#include <cstddef>
#include <memory>

#include "engine/core/Object.hpp"

namespace Engine {

struct TweenTarget {
    const void* key = nullptr;  // the Object base address for engine objects
    std::shared_ptr<Lifetime> token;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}     // NOLINT
    TweenTarget(const Object* object)  // NOLINT
        : key(object), token(object ? object->LifetimeToken() : nullptr) {}
    TweenTarget(const void* pointer) : key(pointer) {}  // NOLINT

    bool IsDead() const { return token && !token->alive; }
};

}  // namespace Engine
