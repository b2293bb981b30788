#pragma once
// Times each completed long tap, from the marker filling up to the finger letting go, and marks
// the run once one lasted at least MinLoggedSeconds.
#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

namespace Tintora::Coloring {

class LongTapManager;

class LongtapStopwatch : public Engine::Component {
    ENGINE_COMPONENT(LongtapStopwatch)
public:
    static constexpr double MinLoggedSeconds = 3.0;

    LongtapStopwatch() = default;

    Engine::Ref<LongTapManager> longTapManager;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    void StartTimer();
    void StopTimer();
    // The last completed long tap's duration in seconds.
    double timeElapsed() const { return _timeElapsed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::PerInstance<Engine::Stopwatch> _stopwatch;
    Engine::PerInstance<double> _timeElapsed{0.0};
    Engine::PerInstance<bool> _subscribed{false};
};

}  // namespace Tintora::Coloring
