/*
 * Leads the user from a star strip to a feedback mail or a store page. ShowDialog resets it to the
 * strip with both later stages hidden; OnStarClick waits for the stars to fill, then hides the
 * strip and fades in the stage chosen by the star's index. The buttons of those stages open a link
 * through Intents and close the dialog. The base class does the showing and closing, and config
 * supplies the address and the store links.
 */
#include "app/dialogs/RateUsDialog.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Url.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/Intents.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Dialogs {

namespace {

// A fade still running is stopped first, or it would raise the alpha again after the reset.
void HideStage(Engine::UI::CanvasGroup* stage) {
    if (!stage) return;
    Engine::Tweens::Kill(stage);
    stage->alpha = 0.0f;
    stage->gameObject()->SetActive(false);
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Form escaping turns a space into "+" and a real plus into "%2B", so each "+" left stands for a
// space: "a b" becomes "a+b", then "a%20b". In a mail link a "+" would be read as a plus sign.
std::string RateUsDialog::MyEscapeURL(const std::string& text) {
    return ReplaceAll(Engine::EscapeURL(text), "+", "%20");
}

// Searching backwards from position 0 can match only at the very start, so a scheme is added just
// when the address does not begin with one. The address itself is not escaped.
std::string RateUsDialog::FeedbackMailLink(const std::string& address, const std::string& productName,
                                           const std::string& comment) {
    // The configured address may already carry its scheme.
    const std::string to = address.rfind("mailto:", 0) == 0 ? address : "mailto:" + address;
    return to + "?subject=" + MyEscapeURL(productName) + "&body=" + MyEscapeURL(comment + "\r\n");
}

void RateUsDialog::ShowDialog() {
    if (StarsStage* stars = starsPanel) stars->ShowStars();
    if (Engine::GameObject* later = remindLaterStage) later->SetActive(false);
    // Both stages may still be visible from an earlier rating, so they are hidden before the
    // dialog is shown.
    HideStage(rateUsStage);
    HideStage(emailStage);
    if (Engine::UI::Text* text = rateUsText) {
        const bool appGallery = config && config->buildMarket == Configs::BuildMarket::AppGallery;
        text->SetText(ReplaceAll(Engine::Localization::GetTranslation("Dialogs/RateUs/GooglePlay/MainText"), "{0}",
                                 appGallery ? "AppGallery" : "Google Play"));
    }
    DialogManager::ShowDialog();
}

void RateUsDialog::OnStarClick(int starId) {
    StarsStage* stars = starsPanel;
    if (!stars) return;
    // The action runs only after the stars have filled, when the dialog may be gone. It therefore
    // holds a Ref and tests it instead of using the raw pointer.
    Engine::Ref<RateUsDialog> self(this);
    Engine::StartCoroutine(this, stars->FillStarsAndDoAction(starId, [self, starId] {
        RateUsDialog* dialog = self;
        if (!dialog) return;
        // Indices start at 0: the third star is 2 and opens the mail stage, the fourth is 3 and
        // opens the store stage.
        Engine::UI::CanvasGroup* stage =
            starId < kFirstStoreStar ? dialog->emailStage.get() : dialog->rateUsStage.get();
        if (StarsStage* strip = dialog->starsPanel) strip->HideStars();
        if (!stage) return;
        // HideStage left the stage inactive at alpha 0, so it is activated before the fade to 1.
        stage->gameObject()->SetActive(true);
        Engine::Tweens::Kill(stage);
        Engine::Tweens::To(
            Engine::TweenTarget(stage), [stage] { return stage->alpha; }, [stage](float v) { stage->alpha = v; }, 1.0f,
            kStageFadeTime);
    }));
}

// A missing config counts as an empty address. The dialog closes whether or not a mail was opened.
void RateUsDialog::OnSendEmailButtonClick() {
    const std::string address = config ? config->appData.mailToFeedback : std::string();
    if (address.empty()) {
        Engine::LogWarning("No feedback address is set");
    } else {
        Engine::Intents::OpenUrl(FeedbackMailLink(address, Engine::Application::productName(),
                                                  Engine::Localization::GetTranslation("Dialogs/RateUs/Comment")));
    }
    CloseDialog();
}

void RateUsDialog::OnGoToMarket() {
    if (config) {
        // The build's store decides, whatever the links' own copy says.
        Configs::AppDataConfig links = config->appData;
        // Works on a copy, as config is read-only here and its own links must stay unchanged.
        links.SetBuildMarket(config->buildMarket);
        Engine::Intents::OpenStorePage(links.GetAppReviewMarketUrl());
    }
    CloseDialog();
}

// The first back press swaps the star strip for the remind-later stage and keeps the dialog open.
// The next one finds the strip inactive and closes the dialog, as does the first when there is no
// such stage.
void RateUsDialog::OnBackClick() {
    StarsStage* stars = starsPanel;
    if (stars && stars->gameObject()->activeSelf()) {
        stars->gameObject()->SetActive(false);
        if (Engine::GameObject* later = remindLaterStage) {
            later->SetActive(true);
            return;
        }
    }
    CloseDialog();
}

void RateUsDialog::OnNeverButtonClick() { CloseDialog(); }
void RateUsDialog::OnLaterButtonClick() { CloseDialog(); }

void RateUsDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(starsPanel);
    visit(remindLaterStage);
    visit(rateUsStage);
    visit(emailStage);
    visit(rateUsText);
}

}  // namespace Tintora::Dialogs
