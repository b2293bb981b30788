#pragma once
// A full-screen ad between screens; closing it at any time ends it.
#include "engine/services/AdsFullScreenAd.hpp"

namespace Engine {

class InterstitialAd : public AdsFullScreenAd {
public:
    explicit InterstitialAd(std::string unitId);
};

}  // namespace Engine
