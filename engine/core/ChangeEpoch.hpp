#pragma once
// Counts changes of the object world that what is drawn may depend on: objects made, destroyed,
// switched on or off, moved, re-parented or re-ordered, components added or enabled. The frame
// digest compares it first: while it stands still (and the few plain fields it reads itself),
// the UI it walked last frame is the UI it would walk now.
#include <cstdint>

namespace Engine {

class ChangeEpoch {
public:
    static uint64_t value() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline uint64_t value_ = 0;
};

}  // namespace Engine
