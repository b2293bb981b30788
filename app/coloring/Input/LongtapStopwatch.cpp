/*
 * Runs a stopwatch between the manager's start and finish events and sets a shared flag after a
 * long enough hold. Awake subscribes and OnDestroy unsubscribes, with _subscribed linking the two.
 */
#include "app/coloring/Input/LongtapStopwatch.hpp"

#include "app/coloring/Input/LongTapManager.hpp"
#include "app/core/Utils/ColoringUtils.hpp"

namespace Tintora::Coloring {

void LongtapStopwatch::Awake() {
    _stopwatch = Engine::Stopwatch();
    if (LongTapManager* m = longTapManager.get()) {
        // The lambdas capture a bare this, so the owner argument matters: OnDestroy uses it to
        // remove them before the pointer dangles.
        m->onLongTapStarted.Subscribe([this] { StartTimer(); }, this);
        m->onLongTapFinished.Subscribe([this] { StopTimer(); }, this);
        _subscribed = true;
    }
}

void LongtapStopwatch::OnDestroy() {
    if (!_subscribed) return;
    if (LongTapManager* m = longTapManager.get()) {
        m->onLongTapStarted.UnsubscribeOwner(this);
        m->onLongTapFinished.UnsubscribeOwner(this);
    }
    _subscribed = false;
}

void LongtapStopwatch::StartTimer() { _stopwatch.Start(); }

void LongtapStopwatch::StopTimer() {
    // Read before Reset clears it. A hold of 3.0 seconds sets the flag below, one of 2.9 leaves it
    // as it was.
    _timeElapsed = _stopwatch.ElapsedSeconds();
    _stopwatch.Reset();
    // The whole duration counts: a hold of a minute and more is long enough too.
    if (_timeElapsed >= MinLoggedSeconds && !Utils::ColoringUtils::longTapLoggedToday)
        Utils::ColoringUtils::longTapLoggedToday = true;
}

void LongtapStopwatch::VisitReferences(Engine::ReferenceVisitor& visit) { visit(longTapManager); }

}  // namespace Tintora::Coloring
