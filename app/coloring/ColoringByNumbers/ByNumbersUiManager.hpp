#pragma once
// The by-numbers palette panel: the strip with its buttons and bars, shown and hidden whole.
#include <functional>

#include "app/coloring/Model/ByNumbers/ByNumbersPaletteColors.hpp"
#include "engine/core/Component.hpp"

namespace Engine::UI {
class CanvasGroup;
}
namespace Tintora::Core {
class DeviceCanvasScaler;
}

namespace Tintora::Coloring {

class ByNumbersData;
class NumbersScroll;

class ByNumbersUiManager : public Engine::Component {
    ENGINE_COMPONENT(ByNumbersUiManager)
public:
    Engine::Ref<NumbersScroll> numbersScroll;
    Engine::Ref<Core::DeviceCanvasScaler> finishCanvasScaler;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    bool isActiveUi = true;

    void Init(const ByNumbersData& data, const ByNumbersPaletteColors& info, std::function<void(int)> action);
    void ShowUi();
    void HideUi();
    // The selected entry's bar shows / animates to its colour progress.
    void SetProgress(const ByNumbersData& data);
    void AnimateProgress(const ByNumbersData& data);
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Coloring
