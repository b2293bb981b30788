#pragma once
// Makes the tab strip follow the page list. On a phone's first menu of a run it waits 2.25 s
// and nudges the strip to 0.2 before following, so the user sees that the strip moves.
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Tintora::Menu {

class ScrollRectLinker : public Engine::Component {
    ENGINE_COMPONENT(ScrollRectLinker)
public:
    static constexpr float kFirstLaunchWait = 2.25f;
    static constexpr float kFirstLaunchPosition = 0.2f;

    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<CategoriesGridAdapter> categoriesGridAdapter;

    void MirrorPos(double pos);
    bool isLinked() const { return linked_.get() != nullptr; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutine();
    void Unlink();

    Engine::Ref<CategoriesGridAdapter> linked_;
};

}  // namespace Tintora::Menu
