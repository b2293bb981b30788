/*
 * Shows one of three variants inside the rewarded video dialog, according to the given state.
 * SetDialogState picks the variant and ShowDialog opens the dialog; neither calls the other, so
 * the last variant set is the one seen.
 */
#include "app/dialogs/RewardedVideoClosedDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Dialogs {

// All variants are switched off first, so at most one is left on. A state other than Hint or Brush
// selects the pictures variant, and a missing variant is skipped.
void RewardedVideoClosedDialog::SetDialogState(DialogState state) {
    for (Engine::GameObject* variant : {hintsState.get(), brushesState.get(), picturesState.get()})
        if (variant) variant->SetActive(false);
    Engine::GameObject* shown = state == DialogState::Hint    ? hintsState.get()
                                : state == DialogState::Brush ? brushesState.get()
                                                              : picturesState.get();
    if (shown) shown->SetActive(true);
}

void RewardedVideoClosedDialog::ShowDialog() {
    Engine::LogWarning("ShowDialog");
    RewardedVideoDialog::ShowDialog();
}

void RewardedVideoClosedDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    RewardedVideoDialog::VisitReferences(visit);
    visit(hintsState);
    visit(brushesState);
    visit(picturesState);
}

}  // namespace Tintora::Dialogs
