#include "app/menu/Promo/TimerManager.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.hpp"

using namespace Engine;

namespace Tintora::Menu {

namespace {
// A clock that moved (set by hand, or the machine slept) by more than this is taken afresh.
constexpr double kClockJump = 2.0;
}  // namespace

std::string TimerManager::Format(double seconds) {
    const long total = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

double TimerManager::StartOfNextDay(double unixSeconds) {
    // A little past a day later, then back to its midnight: right on the days of a clock change.
    DateTime later = WallClock::FromUnixSeconds(unixSeconds + 26.0 * 3600.0);
    DateTime now = WallClock::FromUnixSeconds(unixSeconds);
    DateTime next = WallClock::FromUnixSeconds(unixSeconds + 24.0 * 3600.0);
    if (next.day == now.day) next = later;  // a 25-hour day
    next.hour = next.minute = next.second = next.millisecond = 0;
    return WallClock::ToUnixSeconds(next);
}

void TimerManager::Awake() { StartAgain(); }

void TimerManager::OnApplicationPause(bool paused) {
    if (!paused) StartAgain();
}

void TimerManager::StartAgain() {
    _today = WallClock::UnixSeconds();
    _tomorrow = StartOfNextDay(_today);
    _seconds = _updateSecond = 0.0f;
    Show(_tomorrow - _today);
}

void TimerManager::Update() {
    _seconds += Time::deltaTime();
    if (_seconds - _updateSecond <= 1.0f) return;
    _updateSecond = _seconds;
    const double counted = _today + static_cast<double>(_seconds);
    const double span = _tomorrow - counted;
    // The whole span, not its seconds part: a jump past midnight (the machine slept) ends the
    // day as surely as a tick does. A wall clock far from the counted one is taken afresh too.
    if (span <= 0.0 || std::fabs(WallClock::UnixSeconds() - counted) > kClockJump) {
        const bool dayEnded = span <= 0.0 || WallClock::UnixSeconds() >= _tomorrow;
        StartAgain();
        if (dayEnded && onDayChange) onDayChange();
        return;
    }
    Show(span);
}

void TimerManager::Show(double span) {
    if (UI::Text* t = timerText.get()) t->SetText(Format(span));
}

}  // namespace Tintora::Menu
