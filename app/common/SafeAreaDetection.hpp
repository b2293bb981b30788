#pragma once
// Watches the device's safe area and reports its first change once, then goes away. Phones
// report the final safe area a few frames after start-up; elements placed from the first value
// move again when they hear it.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Menu {

class SafeAreaDetection : public Engine::Component {
    ENGINE_COMPONENT(SafeAreaDetection)
public:
    inline static Engine::Event<> OnSafeAreaChanged;

    Engine::Rect _safeArea;

protected:
    void Awake() override;
    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace Tintora::Menu
