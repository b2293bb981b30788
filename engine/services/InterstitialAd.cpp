/*
 * Supplies the kind "interstitial"; the behaviour comes from AdsFullScreenAd.
 */
#include "engine/services/InterstitialAd.hpp"

namespace Engine {

InterstitialAd::InterstitialAd(std::string unitId) : AdsFullScreenAd("interstitial", std::move(unitId)) {}

}  // namespace Engine
