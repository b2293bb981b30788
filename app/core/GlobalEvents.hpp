#pragma once
#include "engine/core/Event.hpp"

namespace Tintora {

class GlobalEvents {
public:
    // New likes found on the user's publications.
    static inline Engine::Event<> OnNewLikesDetected;
    // The more-publications popup granted publications.
    static inline Engine::Event<> OnPublicationsAdded;
};

}  // namespace Tintora
