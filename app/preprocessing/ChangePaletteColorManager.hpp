#pragma once
// The number colour panel: switches a palette number between dark and light on its button.
#include <string>

#include "engine/core/Component.hpp"

namespace Engine::UI {
class InputField;
}

namespace Tintora::Preprocessing {

class PreprocessingManager;

class ChangePaletteColorManager : public Engine::Component {
    ENGINE_COMPONENT(ChangePaletteColorManager)
public:
    Engine::Ref<Engine::UI::InputField> idTmp;

    ChangePaletteColorManager() = default;

    void Init(PreprocessingManager* manager, const std::string& collectionName, const std::string& assetName);
    void OnChangeColorButtonClick();
    // Flips the dark flag of palette number n (1-based); false when n is outside the file's list
    // or the file could not be read or written.
    bool ToggleDark(int n);

private:
    std::string _collectionName;
    std::string _assetName;
    Engine::Ref<PreprocessingManager> _preprocessingManager;
};

}  // namespace Tintora::Preprocessing
