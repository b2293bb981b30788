#pragma once
// Shows the store's in-app review card when the app object asks, and reports back only when
// the card was shown.
#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Core {
class IReviewService;
}

class ReviewRequester : public Engine::Component {
    ENGINE_COMPONENT(ReviewRequester)

public:
    static constexpr const char* TAG = "[In-App-Review] ";

    // Set by the app object; shared so that a late answer never finds it gone.
    std::shared_ptr<Tintora::Core::IReviewService> service;
    // Seconds each step of the flow may take before it counts as failed.
    float timeout = 10.0f;

    void Request(std::function<void()> onReviewShowed = {});
    void iOSReviewRequest(std::function<void()>) {}
    void HuaweiReviewRequest(std::function<void()>) {}

private:
    Engine::Routine RequestRoutine(std::function<void()> onReviewShowed);
};
