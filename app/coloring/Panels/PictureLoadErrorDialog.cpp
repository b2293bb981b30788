/*
 * Fills in the dialog's texts on showing and, on its button, closes the dialog and calls the
 * action set by its owner. The base class does the showing and closing.
 */
#include "app/coloring/Panels/PictureLoadErrorDialog.hpp"

#include "engine/l10n/Localization.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void PictureLoadErrorDialog::ShowDialog() {
    // Looked up at each showing, so a change of language since the last one is picked up.
    ApplyTexts();
    DialogManager::ShowDialog();
}

namespace {
// The English text when the terms are not loaded (a scene played on its own).
std::string Term(const char* key, const char* english) {
    return Localization::HasTerm(key) ? Localization::GetTranslation(key) : english;
}
}  // namespace

void PictureLoadErrorDialog::ApplyTexts() {
    if (UI::Text* t = titleText.get()) t->SetText(Term(TitleTerm, "This picture could not be opened"));
    if (UI::Text* t = messageText.get()) t->SetText(Term(MessageTerm, "Check your connection and try again later."));
    if (UI::Text* t = buttonText.get()) t->SetText(Term(ButtonTerm, "Back to menu"));
}

void PictureLoadErrorDialog::OnBackToMenuClick() {
    // Ignores a click that arrives when the dialog is not active, so the menu action does not run
    // for it.
    if (!isActive) return;
    CloseDialogInstantly();
    if (onBackToMenu) onBackToMenu();
}

void PictureLoadErrorDialog::VisitReferences(ReferenceVisitor& visit) {
    // The base class has references of its own to visit.
    DialogManager::VisitReferences(visit);
    visit(titleText);
    visit(messageText);
    visit(buttonText);
}

}  // namespace Tintora::Coloring
