#pragma once
// Keeps the tablet or the phone variant of a grid and destroys the other when created.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Configs {
class GameConfig;
}

class GridSwitch : public Engine::Component {
    ENGINE_COMPONENT(GridSwitch)
public:
    Engine::Ref<Engine::GameObject> pad;
    Engine::Ref<Engine::GameObject> phone;
    // Without it the device counts as a phone.
    Tintora::Configs::GameConfig* gameConfig = nullptr;

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        visit(pad);
        visit(phone);
    }

protected:
    void Awake() override;
};
