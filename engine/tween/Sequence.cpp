/*
 * Each builder call checks that the handle is live, hands the part to the TweenManager with a time
 * on the timeline, and returns the sequence for chaining; on a dead handle nothing is added.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/tween/TweenManager.hpp"

namespace Engine {
namespace {
TweenManager& M() { return TweenManager::Get(); }
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = M().Live(*this)) M().Insert(slot_, s->duration, tween, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // With join set, TweenManager::Insert ignores this time and uses that of the last part added.
    if (M().Live(*this)) M().Insert(slot_, 0.0, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (M().Live(*this)) M().Insert(slot_, atTime, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (M().Live(*this)) M().AppendInterval(slot_, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (M().Live(*this)) M().PrependInterval(slot_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto* s = M().Live(*this)) M().InsertCallback(slot_, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    if (M().Live(*this)) M().InsertCallback(slot_, atTime, std::move(callback));
    return *this;
}

}  // namespace Engine
