/*
 * Both steps call back with NotAvailable before they return, so a caller must be ready for the
 * answer inside its own call.
 */
#include "app/core/Core/DesktopReviewService.hpp"

#include "engine/core/Log.hpp"

namespace Tintora::Core {

void DesktopReviewService::RequestReviewFlow(Callback done) {
    Engine::Log("Review card: not available on this device");
    if (done) done(ReviewErrorCode::NotAvailable);
}

void DesktopReviewService::LaunchReviewFlow(Callback done) {
    if (done) done(ReviewErrorCode::NotAvailable);
}

}  // namespace Tintora::Core
