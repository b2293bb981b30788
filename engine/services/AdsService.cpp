#include "engine/services/AdsService.hpp"

#include <optional>
#include <sstream>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"

namespace Engine {
namespace {

// These initial values are also what Reset restores; an empty fill means that no override is set.
struct AdsState {
    bool initialized = false;
    AdsRequestConfiguration configuration;
    std::optional<AdsFill> fill;
    float adSeconds = 5.0f;
};

// Built on first use, so calls made during static initialisation elsewhere find it ready.
AdsState& S() {
    static AdsState s;
    return s;
}

const char* YesNo(const std::optional<bool>& v) { return !v ? "unspecified" : *v ? "true" : "false"; }

}  // namespace

void AdsService::Initialize(std::function<void()> onComplete) {
    Log(std::string("[Ads] desktop stand-in initialising, fill ") + FillName(fill()));
    MainThread::Post([onComplete = std::move(onComplete)] {
        // Set before the callback, so isInitialized() is already true inside it.
        S().initialized = true;
        if (onComplete) onComplete();
    });
}

bool AdsService::isInitialized() { return S().initialized; }

void AdsService::SetRequestConfiguration(const AdsRequestConfiguration& configuration) {
    S().configuration = configuration;
    std::ostringstream os;
    os << "[Ads] request configuration: test devices [";
    for (size_t i = 0; i < configuration.testDeviceIds.size(); ++i)
        os << (i ? ", " : "") << configuration.testDeviceIds[i];
    os << "], child-directed " << YesNo(configuration.tagForChildDirectedTreatment) << ", under age of consent "
       << YesNo(configuration.tagForUnderAgeOfConsent) << ", max content rating "
       << (configuration.maxAdContentRating.empty() ? "unspecified" : configuration.maxAdContentRating);
    Log(os.str());
}

// Refers to the live state: a later SetRequestConfiguration or Reset changes what the caller sees.
const AdsRequestConfiguration& AdsService::requestConfiguration() { return S().configuration; }

AdsFill AdsService::fill() {
    if (S().fill) return *S().fill;
    AdsFill f = AdsFill::Always;
    // The result can be ignored because ParseFill leaves f alone on unknown text, which keeps
    // Always.
    ParseFill(Application::adsFill(), f);
    return f;
}

void AdsService::SetFill(AdsFill fill) { S().fill = fill; }
void AdsService::ClearFill() { S().fill.reset(); }

// Matches exact lower-case words; "Never" is refused and `out` keeps its value.
bool AdsService::ParseFill(std::string_view text, AdsFill& out) {
    if (text == "always")
        out = AdsFill::Always;
    else if (text == "never")
        out = AdsFill::Never;
    else if (text == "fail")
        out = AdsFill::Fail;
    else
        return false;
    return true;
}

const char* AdsService::FillName(AdsFill fill) {
    switch (fill) {
        case AdsFill::Never: return "never";
        case AdsFill::Fail: return "fail";
        case AdsFill::Always: break;
    }
    return "always";
}

float AdsService::adSeconds() { return S().adSeconds; }
// Negative values and NaN fail the comparison and become 0, which ends an overlay as watched on
// its first Update.
void AdsService::SetAdSeconds(float seconds) { S().adSeconds = seconds > 0.0f ? seconds : 0.0f; }

void AdsService::LogRequest(std::string_view kind, const std::string& unitId, const AdRequest& request) {
    std::ostringstream os;
    os << "[Ads] load " << kind << " ad, unit " << unitId << ", extras {";
    bool first = true;
    // The map iterates in key order, so extras b=2 and a=1 log as {a=1, b=2}.
    for (const auto& [key, value] : request.extras) {
        os << (first ? "" : ", ") << key << "=" << value;
        first = false;
    }
    os << "}";
    Log(os.str());
}

void AdsService::Reset() { S() = AdsState{}; }

}  // namespace Engine
