/*
 * Passes both review steps to one engine service and translates its answers into the app's error
 * codes.
 */
#include "app/core/Core/EngineReviewService.hpp"

#include <utility>

namespace Tintora::Core {
namespace {

// The two enums share their numbers.
Engine::IStoreReview::Callback Forward(IReviewService::Callback done) {
    // The callback moves into the lambda, which keeps it alive until the engine answers.
    return [done = std::move(done)](Engine::ReviewError e) {
        if (done) done(static_cast<ReviewErrorCode>(static_cast<int>(e)));
    };
}

}  // namespace

void EngineReviewService::RequestReviewFlow(Callback done) { service_.RequestReviewFlow(Forward(std::move(done))); }

void EngineReviewService::LaunchReviewFlow(Callback done) { service_.LaunchReviewFlow(Forward(std::move(done))); }

}  // namespace Tintora::Core
