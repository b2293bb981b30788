/*
 * Tracks whether the user must be asked for consent, shows the form and remembers the answer in
 * Prefs. RequestConsentInfoUpdate has to come before the form: it settles the status, and
 * LoadAndShowConsentFormIfRequired opens the form only for Required. While the form is up,
 * pending_ holds the caller's callback until Finish or DismissForm takes it. Callbacks go out
 * through Reply, so they do not run inside the call that caused them.
 */
#include "engine/services/ConsentService.hpp"

#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {
namespace {

const Color kInk(0.16f, 0.18f, 0.24f, 1.0f);
const Color kMuted(0.40f, 0.43f, 0.50f, 1.0f);
const Color kAccent(0.24f, 0.55f, 1.0f, 1.0f);
const Color kSoft(0.93f, 0.95f, 0.97f, 1.0f);

// Posting lets the service finish changing its state first, so a callback may call straight back
// into it. An empty error means success. The posted lambda owns all it needs and does not depend
// on the service still existing.
void Reply(IConsentService::ErrorCallback cb, std::string error) {
    if (!cb) return;
    MainThread::Post([cb = std::move(cb), error = std::move(error)] { cb(error); });
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "UNKNOWN";
        case ConsentStatus::NotRequired: return "NOT_REQUIRED";
        case ConsentStatus::Required: return "REQUIRED";
        case ConsentStatus::Obtained: return "OBTAINED";
    }
    return "UNKNOWN";
}

ConsentService::ConsentService() {
    // Only the two real answers are accepted; another stored number leaves the members at their
    // initial values, as if nobody had answered.
    int stored = Prefs::GetInt(kAnswerKey, 0);
    if (stored == static_cast<int>(Answer::Accepted) || stored == static_cast<int>(Answer::Declined)) {
        answer_ = static_cast<Answer>(stored);
        // A user who answered in an earlier run may see ads before the refresh answers.
        status_ = ConsentStatus::Obtained;
    }
}

ConsentService::~ConsentService() {
    BackKey::Release(this);
    if (GameObject* go = form_.get()) {
        // Inactive at once: its buttons call back into this object.
        go->SetActive(false);
        Destroy(go);
    }
}

// A debug geography overrides consentRequired_ in either direction.
bool ConsentService::Required() const {
    switch (debugGeography_) {
        case DebugGeography::EEA: return true;
        case DebugGeography::NotEEA: return false;
        case DebugGeography::Disabled: break;
    }
    return consentRequired_;
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ErrorCallback done) {
    // Disabled leaves the geography in force unchanged, so it does not undo one set by an earlier
    // call.
    if (parameters.debugGeography != DebugGeography::Disabled) debugGeography_ = parameters.debugGeography;
    // An answer outranks the geography. Without one, EEA gives Required and NotEEA gives
    // NotRequired.
    if (answer_ != Answer::None)
        status_ = ConsentStatus::Obtained;
    else
        status_ = Required() ? ConsentStatus::Required : ConsentStatus::NotRequired;
    infoUpdated_ = true;
    Reply(std::move(done), {});
}

void ConsentService::LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) {
    // Checked first so that a second call cannot overwrite the pending_ callback of the form on
    // screen.
    if (IsFormShowing()) return Reply(std::move(dismissed), "a consent form is already showing");
    if (!infoUpdated_) return Reply(std::move(dismissed), "consent information has not been updated");
    if (status_ != ConsentStatus::Required) return Reply(std::move(dismissed), {});
    pending_ = std::move(dismissed);
    ShowForm();
}

// Obtained also follows a Declined answer: true means the question is settled, not that the user
// agreed.
bool ConsentService::CanRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void ConsentService::Reset() {
    Prefs::DeleteKey(kAnswerKey);
    Prefs::Save();
    answer_ = Answer::None;
    status_ = ConsentStatus::Unknown;
    infoUpdated_ = false;
    // Comes last, so the waiting caller gets the dismissal error with the state already cleared.
    // With infoUpdated_ false, a new update is needed before the form can show again.
    if (IsFormShowing()) DismissForm();
}

bool ConsentService::IsFormShowing() const {
    GameObject* go = form_.get();
    // A form already marked for destruction counts as gone, even while the reference still finds
    // it.
    return go && !go->isDestroying();
}

GameObject* ConsentService::form() const { return IsFormShowing() ? form_.get() : nullptr; }

// Leaves answer_ and status_ alone: after the close button the status is still Required, so the
// form can be requested again.
void ConsentService::DismissForm() {
    if (!IsFormShowing()) return;
    BackKey::Release(this);
    Destroy(form_.get());
    form_.Reset();
    Reply(std::move(pending_), "consent form dismissed without a choice");
    pending_ = nullptr;
}

void ConsentService::Finish(Answer answer) {
    // The first choice resets form_, so a second tap before the buttons disappear ends here and
    // cannot replace the answer.
    if (!IsFormShowing()) return;
    BackKey::Release(this);
    answer_ = answer;
    status_ = ConsentStatus::Obtained;
    Prefs::SetInt(kAnswerKey, static_cast<int>(answer));
    // A failed save is only logged: the answer holds for this run and the caller still gets
    // success.
    if (!Prefs::Save()) LogWarning("Consent answer could not be saved");
    Destroy(form_.get());
    form_.Reset();
    Reply(std::move(pending_), {});
    // Emptied explicitly, since a moved-from callback has no specified value and the next form
    // reuses the member.
    pending_ = nullptr;
}

void ConsentService::ShowForm() {
    GameObject* root = OverlayUi::CreateRoot("ConsentForm");
    // Finish and DismissForm do nothing unless form_ is set, so the buttons depend on this.
    form_ = root;
    UI::RectTransform* card = OverlayUi::MakeCard(root->transform(), {900, 760});
    OverlayUi::MakeLabel(card, "Title", OverlayUi::Say("System/Consent/Title", "Your privacy"), 54, {0, 290}, {780, 90},
                         kInk);
    OverlayUi::MakeLabel(card, "Body",
                         OverlayUi::Say("System/Consent/Body",
                                        "We and our partners use data on this device to show ads and to see how "
                                        "the app is used. Do you agree to personalised ads?"),
                         36, {0, 110}, {780, 240}, kMuted);
    // Accept and Decline share one path through Finish and differ only in the answer stored.
    OverlayUi::MakeButton(card, "AcceptButton", OverlayUi::Say("System/Consent/Accept", "Accept"), {0, -150},
                          {700, 110}, kAccent, Color::white())
        ->onClick.Subscribe([this] { Finish(Answer::Accepted); });
    OverlayUi::MakeButton(card, "DeclineButton", OverlayUi::Say("System/Consent/Decline", "Decline"), {0, -290},
                          {700, 100}, kSoft, kInk)
        ->onClick.Subscribe([this] { Finish(Answer::Declined); });
    OverlayUi::MakeButton(card, "CloseButton", "\xC3\x97", {395, 325}, {80, 80}, kSoft, kMuted)
        ->onClick.Subscribe([this] { DismissForm(); });
    // The form asks for an answer: the back key does nothing while it shows.
    BackKey::Take(this, [] {});
}

}  // namespace Engine
