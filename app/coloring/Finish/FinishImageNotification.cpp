/*
 * Shows one toast at a time on a shared text, icon set and canvas group. The public show methods
 * pick the icons and a term, then Show writes the text and runs fade-in, hold and fade-out as two
 * chained tweens on the group. isShowing is the gate: publish toasts are dropped while it is set,
 * whereas save and failure toasts ignore it and take the group over at once.
 */
#include "app/coloring/Finish/FinishImageNotification.hpp"

#include <map>

#include "engine/l10n/Localization.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {

constexpr float kFade = 1.0f;

const std::map<std::string, std::string>& EnglishTexts() {
    static const std::map<std::string, std::string> texts = {
        {"Coloring/Notif/SaveSuccess", "Saved to your photos"},
        {"Coloring/Notif/SaveFailed", "Could not save the picture"},
        {"Coloring/Notif/UploadSuccess", "Your picture is published"},
        {"Coloring/Notif/UploadFailed", "Could not publish the picture"},
        {"Coloring/Notif/ShareFailed", "Could not share the picture"},
        {"Dialogs/Community/NoPost", "Nothing to publish yet"},
    };
    return texts;
}

}  // namespace

// Falls back twice: the localization tables, then EnglishTexts, then the term itself, so a term
// unknown to both comes out as it was passed in. FinishScreenManager uses it too, for its title
// and the share subject.
std::string FinishImageNotification::Translate(const std::string& term) {
    if (Localization::HasTerm(term)) return Localization::GetTranslation(term);
    const auto& english = EnglishTexts();
    auto it = english.find(term);
    return it != english.end() ? it->second : term;
}

// With on false both icons go off whatever success is; with on true exactly one is lit, so (true,
// false) hides iconSuccess and shows iconFailed.
void FinishImageNotification::SetSaveIcons(bool on, bool success) {
    if (GameObject* g = iconSuccess.get()) g->SetActive(on && success);
    if (GameObject* g = iconFailed.get()) g->SetActive(on && !success);
}

void FinishImageNotification::SetPublishIcons(bool on, bool success) {
    if (GameObject* g = iconPublishSuccess.get()) g->SetActive(on && success);
    if (GameObject* g = iconPublishFailed.get()) g->SetActive(on && !success);
}

void FinishImageNotification::ShowSaveNotif(bool isSuccess) {
    SetSaveIcons(true, isSuccess);
    SetPublishIcons(false, false);
    Show(isSuccess ? "Coloring/Notif/SaveSuccess" : "Coloring/Notif/SaveFailed", isSuccess, 1.0f, false);
}

void FinishImageNotification::ShowPublishNotif(bool isSuccess) {
    if (isShowing) return;
    // Show keeps this set because clearsShowing is true, so a second call during the four seconds
    // (1 in, 2 held, 1 out) stops at the guard above.
    isShowing = true;
    SetSaveIcons(false, true);
    SetPublishIcons(true, isSuccess);
    Show(isSuccess ? "Coloring/Notif/UploadSuccess" : "Coloring/Notif/UploadFailed", isSuccess, 2.0f, true);
}

void FinishImageNotification::ShowNoPublish() {
    if (isShowing) return;
    isShowing = true;
    SetSaveIcons(false, true);
    Show("Dialogs/Community/NoPost", true, 1.0f, true);
}

void FinishImageNotification::ShowFailure(const std::string& term) {
    SetSaveIcons(true, false);
    SetPublishIcons(false, false);
    Show(term, false, 1.0f, false);
}

void FinishImageNotification::Show(const std::string& term, bool success, float stay, bool clearsShowing) {
    if (UI::Text* t = text.get()) {
        t->SetColor(success ? colorTextSuccess : colorTextFailed);
        t->SetText(Translate(term));
    }
    UI::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    Ref<UI::CanvasGroup> groupRef(group);
    Ref<FinishImageNotification> self(this);
    auto get = [groupRef] { return groupRef ? groupRef->alpha : 0.0f; };
    auto set = [groupRef](float a) {
        if (UI::CanvasGroup* g = groupRef.get()) g->alpha = a;
    };
    // The old fade must go first, or it would keep writing alpha against the new one. Alpha is not
    // reset here: a toast replaced at 0.6 goes on from 0.6.
    Tweens::Kill(group);
    // A toast that replaces a publish toast also ends it: its fade-out, which would have let
    // the next publish toast in, is gone.
    isShowing = clearsShowing;
    // The fade-out is created only once the fade-in completes. Both callbacks look their Refs up
    // again, since the group or the component may be gone by then.
    Tweens::To(TweenTarget(group), get, set, 1.0f, kFade).OnComplete([groupRef, self, get, set, stay, clearsShowing] {
        UI::CanvasGroup* g = groupRef.get();
        if (!g) return;
        Tweens::To(TweenTarget(g), get, set, 0.0f, kFade).SetDelay(stay).OnComplete([self, clearsShowing] {
            if (FinishImageNotification* n = self.get(); n && clearsShowing) n->isShowing = false;
        });
    });
}

void FinishImageNotification::StopShow() {
    // The fade-out killed below would have reopened the gate, so it is reopened here.
    isShowing = false;
    if (UI::CanvasGroup* g = canvasGroup.get()) {
        Tweens::Kill(g);
        g->alpha = 0.0f;
    }
}

void FinishImageNotification::OnDestroy() {
    if (UI::CanvasGroup* g = canvasGroup.get()) Tweens::Kill(g);
}

void FinishImageNotification::VisitReferences(ReferenceVisitor& visit) {
    visit(iconSuccess);
    visit(iconFailed);
    visit(iconPublishSuccess);
    visit(iconPublishFailed);
    visit(text);
    visit(canvasGroup);
}

}  // namespace Tintora::Coloring
