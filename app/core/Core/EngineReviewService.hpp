#pragma once
// The review card of the engine's in-app review flow, behind the app's review interface.
#include "app/core/Core/IReviewService.hpp"
#include "engine/services/ReviewService.hpp"

namespace Tintora::Core {

class EngineReviewService : public IReviewService {
public:
    void RequestReviewFlow(Callback done) override;
    void LaunchReviewFlow(Callback done) override;

    Engine::ReviewService& engine() { return service_; }

private:
    Engine::ReviewService service_;
};

}  // namespace Tintora::Core
