#pragma once
// Device facts and effects only a phone has. A desktop has no vibration motor.
namespace Engine {

class Handheld {
public:
    // Does nothing but note the call.
    static void Vibrate();
};

}  // namespace Engine
