#pragma once
// The desktop stand-in of the mobile ads service: initialisation, the request configuration and
// the fill mode. Ads draw in-app; every callback runs on the main thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/AdsTypes.hpp"

namespace Engine {

class AdsService {
public:
    // Sorting orders of the ad canvases: above every canvas of the app, splash and covers included.
    static constexpr int kBannerSortingOrder = 32000;
    static constexpr int kFullScreenSortingOrder = 32100;

    // Completion runs on the main thread at the start of the next frame.
    static void Initialize(std::function<void()> onComplete);
    static bool isInitialized();

    static void SetRequestConfiguration(const AdsRequestConfiguration& configuration);
    static const AdsRequestConfiguration& requestConfiguration();

    // The setting wins; without it the --ads option; without that every ad fills.
    static AdsFill fill();
    static void SetFill(AdsFill fill);
    static void ClearFill();
    static bool ParseFill(std::string_view text, AdsFill& out);
    static const char* FillName(AdsFill fill);

    // How long a full-screen ad runs before it counts as watched, in real seconds.
    static float adSeconds();
    static void SetAdSeconds(float seconds);

    // Logs one ad request with its extras.
    static void LogRequest(std::string_view kind, const std::string& unitId, const AdRequest& request);

    // Back to the state of a fresh start (tests).
    static void Reset();
};

}  // namespace Engine
