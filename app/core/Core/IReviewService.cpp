/*
 * Gives each review error code its name as text.
 */
#include "app/core/Core/IReviewService.hpp"

namespace Tintora::Core {

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::NotAvailable: return "NotAvailable";
        case ReviewErrorCode::RequestFailed: return "RequestFailed";
        case ReviewErrorCode::LaunchFailed: return "LaunchFailed";
        case ReviewErrorCode::TimedOut: return "TimedOut";
    }
    // Reached only by a number outside the enum, which a cast such as the one in Forward could
    // produce.
    return "Unknown";
}

}  // namespace Tintora::Core
