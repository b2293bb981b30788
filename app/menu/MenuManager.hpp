#pragma once
// The menu scene's entry and re-entry: the menu music, then, once the catalogue has been read,
// the remote data updater, whose first pass builds the pages. While the menu's root is
// disabled no community image stays cached.
#include "app/menu/Tabs/TabsManager.hpp"
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Menu {

class MenuManager : public Engine::Component {
    ENGINE_COMPONENT(MenuManager)
public:
    Engine::Ref<TabsManager> tabsManager;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    void SetInitValues();
    static void ClearCachedSharedImages();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine StartRoutine();
    Engine::Ref<Engine::Component> updaterSubscribed_;
};

}  // namespace Tintora::Menu
