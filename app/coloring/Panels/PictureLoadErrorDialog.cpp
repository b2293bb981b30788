#include "app/coloring/Panels/PictureLoadErrorDialog.hpp"

#include "engine/l10n/Localization.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void PictureLoadErrorDialog::ShowDialog() {
    ApplyTexts();
    DialogManager::ShowDialog();
}

void PictureLoadErrorDialog::ApplyTexts() {
    if (UI::Text* t = titleText.get()) t->SetText(Localization::GetTranslation(TitleTerm));
    if (UI::Text* t = messageText.get()) t->SetText(Localization::GetTranslation(MessageTerm));
    if (UI::Text* t = buttonText.get()) t->SetText(Localization::GetTranslation(ButtonTerm));
}

void PictureLoadErrorDialog::OnBackToMenuClick() {
    if (!isActive) return;
    CloseDialogInstantly();
    if (onBackToMenu) onBackToMenu();
}

void PictureLoadErrorDialog::RemapReferences(const CloneMap& map) {
    DialogManager::RemapReferences(map);
    map.Remap(titleText);
    map.Remap(messageText);
    map.Remap(buttonText);
}

}  // namespace Tintora::Coloring
