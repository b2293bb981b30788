#pragma once
// Shown when the user closed a rewarded ad before its end: offers to watch it again. Its right
// button asks the ad manager again for the type it showed last.
#include <functional>

#include "app/dialogs/RewardedVideoDialog.hpp"

namespace Engine {
class GameObject;
}

namespace Tintora::Dialogs {

enum class DialogState { Hint = 0, Brush = 1, Picture = 2 };

class RewardedVideoClosedDialog : public RewardedVideoDialog {
    ENGINE_COMPONENT(RewardedVideoClosedDialog)
public:
    // Wired by the caller before it asks for an ad.
    std::function<void()> onVideoNotLoaded;
    // The dialog's content variants; any may be absent.
    Engine::Ref<Engine::GameObject> hintsState;
    Engine::Ref<Engine::GameObject> brushesState;
    Engine::Ref<Engine::GameObject> picturesState;

    void SetDialogState(DialogState state);
    void ShowDialog() override;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnAdClosedEarly() override { ShowAgain(); }
    void OnAdNotLoaded() override { Run(onVideoNotLoaded); }
};

}  // namespace Tintora::Dialogs
