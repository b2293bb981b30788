#pragma once
// Plain values shared by the desktop ads stand-in: fill modes, requests, errors and rewards.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// How the stand-in answers: every ad loads and shows, nothing loads, or ads load but fail to show.
enum class AdsFill { Always, Never, Fail };

struct AdError {
    int code = 0;
    std::string message;
};

// Per-request extras as the ad network takes them ("npa" = "1" and the like).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// Applies to every request made after it is set.
struct AdsRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
    // "G", "PG", "T", "MA"; empty leaves it unspecified.
    std::string maxAdContentRating;
};

struct AdReward {
    std::string type = "coins";
    int amount = 1;
};

}  // namespace Engine
