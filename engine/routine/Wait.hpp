#pragma once
// What a routine waits for between two steps. Every wait lasts at least until the next frame
// (EndOfFrame: until the end of the current one); its clock starts when the routine suspends,
// not when the Wait is made.
#include <functional>

namespace Engine {

class Wait {
public:
    bool atEndOfFrame() const { return kind_ == Kind::EndOfFrame; }
    // The condition the scheduler polls, anchored at the current time. Null: nothing to check.
    std::function<bool()> Start() &&;

private:
    enum class Kind { Seconds, SecondsRealtime, Until, While, NextFrame, EndOfFrame };
    Wait(Kind kind, float seconds, std::function<bool()> predicate)
        : kind_(kind), seconds_(seconds), predicate_(std::move(predicate)) {}
    friend Wait WaitForSeconds(float);
    friend Wait WaitForSecondsRealtime(float);
    friend Wait WaitUntil(std::function<bool()>);
    friend Wait WaitWhile(std::function<bool()>);
    friend Wait NextFrame();
    friend Wait EndOfFrame();

    Kind kind_;
    float seconds_ = 0.0f;
    std::function<bool()> predicate_;
};

// Scaled time: under a time scale of 0 it never ends.
Wait WaitForSeconds(float seconds);
// Unscaled time: ends under any time scale.
Wait WaitForSecondsRealtime(float seconds);
Wait WaitUntil(std::function<bool()> predicate);
Wait WaitWhile(std::function<bool()> predicate);
// Resumes after every component's Update in the next frame.
Wait NextFrame();
// Resumes at the end of this frame, after rendering and before deferred destruction.
Wait EndOfFrame();

}  // namespace Engine
