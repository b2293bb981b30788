/*
 * Moves the hints icon to the front for Hint and the brushes icon for other states.
 */
#include "app/menu/dialogs/ContentPackRaw.hpp"

namespace Tintora::Dialogs {

void ContentPackRaw::SortedIcons(DialogState dialogState) {
    Engine::Transform* first = dialogState == DialogState::Hint ? hintsTransform.get() : brushesTransform.get();
    if (first) first->SetAsFirstSibling();
}

}  // namespace Tintora::Dialogs
