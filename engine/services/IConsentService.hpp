#pragma once
// What the app asks of the ads consent service: refresh what is known about the user's consent,
// show the form when one is needed, and whether ads may be requested. Every callback runs on
// the main thread; an empty error text means success.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// Where the user is taken to be, for trying the form out.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

const char* ToString(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

class IConsentService {
public:
    using ErrorCallback = std::function<void(const std::string& error)>;
    virtual ~IConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ErrorCallback done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus status() const = 0;
    // Forgets the stored answer, as if the app had never asked.
    virtual void Reset() = 0;
};

}  // namespace Engine
