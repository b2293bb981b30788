#pragma once
// Limits of one request. Every request has a connect time-out and a stall guard, so a dead peer
// is always detected; a total time-out of 0 or less means "none" (uploads), the stall guard then
// ends the request instead.
#include <cstdint>

namespace Engine {

struct HttpOptions {
    double timeoutSeconds = 120.0;        // the whole request; <= 0: no total limit
    double connectTimeoutSeconds = 30.0;  // also capped by timeoutSeconds
    int stallSeconds = 60;                // fails when fewer than 1 byte a second moves for this long
    uint64_t maxBodyBytes = 64ull << 20;  // larger answers fail with DataProcessingError
    int maxRedirects = 5;
};

}  // namespace Engine
