#pragma once
// A screen that is shown and hidden by switching its object on and off.
#include "engine/core/Component.hpp"

class HiddingScreen : public Engine::Component {
    ENGINE_COMPONENT(HiddingScreen)
public:
    void Show();
    void Hide();
};
