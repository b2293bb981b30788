#pragma once
// The menu scene's holder of its dialogs. Once the first pass over the catalogue has run, and
// only after the splash has gone, it asks the app object whether to request a store review.
#include "app/menu/dialogs/CommunityDialog.hpp"
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Remote {
class RemoteDataUpdater;
}
namespace Tintora::Dialogs {
class CommunityDialog;
}

namespace Tintora::Menu {

class MenuDialogsManager : public Engine::Component {
    ENGINE_COMPONENT(MenuDialogsManager)
public:
    static constexpr float kReviewDelay = 0.5f;

    // The first one; a later copy destroys its own object.
    static Engine::Ref<MenuDialogsManager> Instance;

    Engine::Ref<Dialogs::CommunityDialog> communityDialog;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    void ShowRateUsNativeDialog();
    // Opens this app's page in the system settings.
    void OnGotoSettingsButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine AskForReview();
    Engine::Ref<Remote::RemoteDataUpdater> subscribed_;
};

}  // namespace Tintora::Menu
