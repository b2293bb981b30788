#pragma once
// The number move panel: moves the palette entry at number "from" to number "to"; the numbers in
// between shift by one.
#include <optional>
#include <string>

#include "engine/core/Component.hpp"

namespace Engine::UI {
class InputField;
}

namespace Tintora::Preprocessing {

class PreprocessingManager;

class NumbersSwapManager : public Engine::Component {
    ENGINE_COMPONENT(NumbersSwapManager)
public:
    Engine::Ref<Engine::UI::InputField> from;
    Engine::Ref<Engine::UI::InputField> to;

    NumbersSwapManager() = default;

    void Init(PreprocessingManager* manager, const std::string& collectionName, const std::string& assetName);
    void OnSwapButtonClick();
    // False when the palette-info file could not be read or written, or an index is outside
    // its list.
    bool SwapLayers(int fromIndex, int toIndex);
    void SwapLayersFromFile() {}

    // A whole decimal number; none for anything else.
    static std::optional<int> ParseNumber(const std::string& text);

private:
    std::string _collectionName;
    std::string _assetName;
    Engine::Ref<PreprocessingManager> _preprocessingManager;
};

}  // namespace Tintora::Preprocessing
