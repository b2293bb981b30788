/*
 * Shows how a save went through an icon, coloured text and a canvas group that fades in and out.
 * One ShowNotif call runs the whole cycle, and its tweens are tied to the group so that a new call
 * or OnDestroy can kill them.
 */
#include "app/coloring/Finish/SaveImageNotification.hpp"

#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {
constexpr float kFade = 1.0f;
constexpr float kStay = 1.0f;
}  // namespace

void SaveImageNotification::ShowNotif(bool isSuccess) {
    if (GameObject* g = iconSuccess.get()) g->SetActive(isSuccess);
    if (GameObject* g = iconFailed.get()) g->SetActive(!isSuccess);
    if (UI::Text* t = tmp.get()) {
        t->SetColor(isSuccess ? colotTextSuccess : colotTextFailed);
        t->SetText(
            FinishImageNotification::Translate(isSuccess ? "Coloring/Notif/SaveSuccess" : "Coloring/Notif/SaveFailed"));
    }
    UI::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    Ref<UI::CanvasGroup> groupRef(group);
    auto get = [groupRef] { return groupRef ? groupRef->alpha : 0.0f; };
    auto set = [groupRef](float a) {
        if (UI::CanvasGroup* g = groupRef.get()) g->alpha = a;
    };
    // Without this, an earlier cycle's fade-out would fight the new fade-in over the same alpha.
    // The new fade starts from the alpha reached so far.
    Tweens::Kill(group);
    // The fade-out is created only when the fade-in completes: 1 second in, 1 of delay, 1 out.
    Tweens::To(TweenTarget(group), get, set, 1.0f, kFade).OnComplete([groupRef, get, set] {
        if (UI::CanvasGroup* g = groupRef.get()) Tweens::To(TweenTarget(g), get, set, 0.0f, kFade).SetDelay(kStay);
    });
}

void SaveImageNotification::OnDestroy() {
    if (UI::CanvasGroup* g = canvasGroup.get()) Tweens::Kill(g);
}

void SaveImageNotification::VisitReferences(ReferenceVisitor& visit) {
    visit(iconSuccess);
    visit(iconFailed);
    visit(tmp);
    visit(canvasGroup);
}

}  // namespace Tintora::Coloring
