#pragma once
// A palette entry's progress bar: a fill and a "N %" label, set at once or animated; a bar
// animated to a full 100 % hides itself.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class ProgressManager : public Engine::Component {
    ENGINE_COMPONENT(ProgressManager)
public:
    static constexpr float AnimationTime = 0.5f;
    static constexpr float FullTolerance = 0.0001f;

    Engine::Ref<Engine::UI::Image> progressImage;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::UI::CanvasGroup> CanvasGroup;
    Engine::PerInstance<std::function<void()>> UpdateProgressAction;

    ProgressManager() = default;
    ~ProgressManager() override;

    void SetProgress(float amount);
    void AnimateProgress(float amount);
    void Deselect();

    float currentAmount() const { return _currentAmount; }
    bool shouldDeselect() const { return _shouldDeselect; }
    bool isHidden() const;
    // "{0} %" with the whole percent, rounded down.
    static std::string FormatPercent(float amount);
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void Hide();
    void Show();

    float _currentAmount = 0.0f;
    std::string _baseStr = "{0} %";
    Engine::PerInstance<Engine::Tween> _tweener;
    bool _shouldDeselect = true;

private:
    void ShowAmount(float amount);
};

}  // namespace Tintora::Coloring
