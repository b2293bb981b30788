#include "engine/routine/Wait.hpp"

#include "engine/core/Time.hpp"

namespace Engine {

std::function<bool()> Wait::Start() && {
    switch (kind_) {
        case Kind::Seconds: {
            float until = Time::time() + seconds_;
            return [until] { return Time::time() >= until; };
        }
        case Kind::SecondsRealtime: {
            float until = Time::unscaledTime() + seconds_;
            return [until] { return Time::unscaledTime() >= until; };
        }
        case Kind::Until: return std::move(predicate_);
        case Kind::While:
            if (!predicate_) return nullptr;
            return [p = std::move(predicate_)] { return !p(); };
        case Kind::NextFrame:
        case Kind::EndOfFrame: break;
    }
    return nullptr;
}

Wait WaitForSeconds(float seconds) { return Wait(Wait::Kind::Seconds, seconds, nullptr); }
Wait WaitForSecondsRealtime(float seconds) { return Wait(Wait::Kind::SecondsRealtime, seconds, nullptr); }
Wait WaitUntil(std::function<bool()> predicate) { return Wait(Wait::Kind::Until, 0.0f, std::move(predicate)); }
Wait WaitWhile(std::function<bool()> predicate) { return Wait(Wait::Kind::While, 0.0f, std::move(predicate)); }
Wait NextFrame() { return Wait(Wait::Kind::NextFrame, 0.0f, nullptr); }
Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame, 0.0f, nullptr); }

}  // namespace Engine
