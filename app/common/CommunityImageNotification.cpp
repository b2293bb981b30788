/*
 * Shows a toast by fading a canvas group in, holding it and fading it out. The public calls choose
 * icon, colour, term and hold time, and all go through Show, where isShowing lets one toast run at
 * a time. The flag is cleared when the fade-out completes or by StopShow. Both fades are tweens
 * targeted at the canvas group, so killing the group's tweens ends the toast at either stage.
 */
#include "app/common/CommunityImageNotification.hpp"

#include <map>

#include "app/common/UiFades.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Common {

namespace {

const std::map<std::string, std::string>& EnglishTexts() {
    static const std::map<std::string, std::string> texts = {
        {"Coloring/Notif/UploadSuccess", "Your picture is published"},
        {"Coloring/Notif/UploadFailed", "Could not publish the picture"},
        {"Coloring/Notif/Like", "You liked this picture"},
        {"Coloring/Notif/Dislike", "You disliked this picture"},
        {"Coloring/Notif/AlreadyRate", "You have rated this picture already"},
        {"Coloring/Notif/CantLikeYourArt", "You cannot like your own art"},
        {"Dialogs/Community/NoPost", "Nothing to publish yet"},
        {"Dialogs/Community/PictureNotAvailable", "This picture is not available"},
        {"Dialogs/Community/Color", "Colour it"},
    };
    return texts;
}

}  // namespace

// Tries the localization tables, then the English texts, and last returns the term itself, so an
// unknown term shows as its key and not as an empty toast.
std::string CommunityImageNotification::Translate(const std::string& term) {
    if (Engine::Localization::HasTerm(term)) return Engine::Localization::GetTranslation(term);
    auto it = EnglishTexts().find(term);
    return it != EnglishTexts().end() ? it->second : term;
}

void CommunityImageNotification::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(iconPublishSuccess);
    visit(iconPublishFailed);
    visit(iconLike);
    visit(iconDislike);
    visit(infoText);
    visit(canvasGroup);
}

// The hold excludes the fades: 2 seconds here, with kFade on either side, make a toast of 4
// seconds, against 3 for the others.
void CommunityImageNotification::ShowPublishNotif(bool isSuccess) {
    Show(isSuccess ? iconPublishSuccess.get() : iconPublishFailed.get(), isSuccess ? colotTextSuccess : colotTextFailed,
         isSuccess ? "Coloring/Notif/UploadSuccess" : "Coloring/Notif/UploadFailed", 2.0f);
}

void CommunityImageNotification::ShowRateNotif(bool isLike) {
    Show(isLike ? iconLike.get() : iconDislike.get(), colotTextSuccess,
         isLike ? "Coloring/Notif/Like" : "Coloring/Notif/Dislike", 1.0f);
}

void CommunityImageNotification::ShowAlreadyRate() {
    Show(nullptr, colotTextSuccess, "Coloring/Notif/AlreadyRate", 1.0f);
}

void CommunityImageNotification::ShowCantLikeYourArt() {
    Show(nullptr, colotTextSuccess, "Coloring/Notif/CantLikeYourArt", 1.0f);
}

void CommunityImageNotification::ShowPictureNotAvailable() {
    Show(nullptr, colotTextFailed, "Dialogs/Community/PictureNotAvailable", 1.0f);
}

void CommunityImageNotification::ShowNoPublish() { Show(nullptr, colotTextSuccess, "Dialogs/Community/NoPost", 1.0f); }

void CommunityImageNotification::Show(Engine::GameObject* icon, Engine::Color color, const std::string& term,
                                      float hold) {
    if (isShowing) return;
    isShowing = true;
    term_ = term;
    // Nothing switches an icon off when its toast ends, so the previous one is cleared here.
    // Toasts of text alone pass a null icon.
    for (Engine::GameObject* g : {iconPublishSuccess.get(), iconPublishFailed.get(), iconLike.get(), iconDislike.get()})
        SetActive(g, false);
    SetActive(icon, true);
    if (Engine::UI::Text* t = infoText.get()) {
        t->SetColor(color);
        t->SetText(Translate(term));
    }
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    // Without a group no fade would run to clear the flag, and every later toast would be dropped,
    // so it is released at once.
    if (!group) {
        isShowing = false;
        return;
    }
    Engine::Ref<Engine::UI::CanvasGroup> ref(group);
    // The callbacks run frames later, when this component or the group may be gone, so they hold
    // references and check them.
    Engine::Ref<CommunityImageNotification> self(this);
    auto get = [ref] { return ref ? ref->alpha : 0.0f; };
    auto set = [ref](float a) {
        if (Engine::UI::CanvasGroup* g = ref.get()) g->alpha = a;
    };
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(Engine::TweenTarget(group), get, set, 1.0f, kFade).OnComplete([self, ref, get, set, hold] {
        if (!self || !ref) return;
        // Started only once the fade-in completes, so the hold counts from full opacity.
        Engine::Tweens::To(Engine::TweenTarget(ref.get()), get, set, 0.0f, kFade).SetDelay(hold).OnComplete([self] {
            if (self) self->isShowing = false;
        });
    });
}

void CommunityImageNotification::StopShow() {
    isShowing = false;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        Engine::Tweens::Kill(group);
        group->alpha = 0.0f;
    }
}

// The group may live on another object and outlast this component, so its fades are stopped here.
void CommunityImageNotification::OnDestroy() {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) Engine::Tweens::Kill(group);
}

}  // namespace Tintora::Common
