#pragma once
// The desktop consent service: the form is an in-app dialog with Accept and Decline, and the
// answer is kept in the preferences, so a later run does not ask again.
#include <string>

#include "engine/core/Object.hpp"
#include "engine/services/IConsentService.hpp"

namespace Engine {
class GameObject;

class ConsentService : public IConsentService {
public:
    enum class Answer { None = 0, Accepted = 1, Declined = 2 };
    // Preference key of the stored answer.
    static constexpr const char* kAnswerKey = "ConsentAnswer";

    // Reads the stored answer (Prefs should be open).
    ConsentService();
    ~ConsentService() override;
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ErrorCallback done) override;
    void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override;
    bool CanRequestAds() const override;
    ConsentStatus status() const override { return status_; }
    void Reset() override;

    // Whether users here are asked at all (the desktop has no region to go by); on by default.
    // A debug geography in the request parameters wins over it.
    void SetConsentRequired(bool required) { consentRequired_ = required; }
    bool consentRequired() const { return consentRequired_; }
    void SetDebugGeography(DebugGeography geography) { debugGeography_ = geography; }
    DebugGeography debugGeography() const { return debugGeography_; }

    Answer answer() const { return answer_; }
    bool IsFormShowing() const;
    // The form's overlay root while it shows (buttons "AcceptButton", "DeclineButton", "CloseButton").
    GameObject* form() const;
    // Closes the form without a choice; its callback gets an error.
    void DismissForm();

private:
    bool Required() const;
    void ShowForm();
    void Finish(Answer answer);

    bool consentRequired_ = true;
    DebugGeography debugGeography_ = DebugGeography::Disabled;
    ConsentStatus status_ = ConsentStatus::Unknown;
    Answer answer_ = Answer::None;
    bool infoUpdated_ = false;
    Ref<GameObject> form_;
    ErrorCallback pending_;
};

}  // namespace Engine
