#pragma once
// The countdown to local midnight on the promo page, shown as HH:MM:SS and counted on the
// frame clock; worked out afresh when created, when the app comes back, and when the day ends.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Menu {

class TimerManager : public Engine::Component {
    ENGINE_COMPONENT(TimerManager)
public:
    Engine::Ref<Engine::UI::Text> timerText;
    std::function<void()> onDayChange;
    // Local times as seconds since the epoch.
    double _today = 0.0, _tomorrow = 0.0;
    float _seconds = 0.0f, _updateSecond = 0.0f;

    // "05:07:09"; a span of zero or less reads 00:00:00.
    static std::string Format(double seconds);
    // The start of the local day after `unixSeconds`.
    static double StartOfNextDay(double unixSeconds);
    void StartAgain();

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(timerText); }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Show(double span);
};

}  // namespace Tintora::Menu
