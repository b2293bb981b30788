#pragma once
// The rate-us dialog's strip of stars. Each star is an image whose first child is the filled
// star; filling fades the outline out and the filled star in, one star after another.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Tintora::Dialogs {

class StarsStage : public Engine::Component {
    ENGINE_COMPONENT(StarsStage)
public:
    static constexpr float kStarFadeTime = 0.1f;
    static constexpr float kStarStep = 0.05f;
    static constexpr float kAfterLastStar = 0.2f;
    static constexpr float kHideTime = 0.2f;

    Engine::Ref<Engine::Transform> starsPanel;
    Engine::Color32 dimColor{225, 214, 253, 255};
    Engine::Color32 brightColor{162, 86, 255, 255};

    Engine::UI::CanvasGroup* canvasGroup();

    virtual void SetStars();
    virtual void ShowStars();
    // Fills the stars 0..starsCount, then runs `action`.
    virtual Engine::Routine FillStarsAndDoAction(int starsCount, std::function<void()> action);
    void HideStars();

    int starCount() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        visit(starsPanel);
        visit(_canvasGroup);
    }

private:
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
};

}  // namespace Tintora::Dialogs
