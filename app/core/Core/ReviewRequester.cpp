/*
 * Runs the review flow as a routine of two steps, requesting the flow and then launching it, the
 * second only if the first succeeded. Each step hands the service a callback that fills a shared
 * Answer, which the routine polls once per frame until it is done or the time runs out. A failure
 * is logged and ends the routine without calling onReviewShowed.
 */
#include "app/core/Core/ReviewRequester.hpp"

#include "app/core/Core/IReviewService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/Routines.hpp"

using Tintora::Core::IReviewService;
using Tintora::Core::ReviewErrorCode;

namespace {

// One step's answer, shared with the service's callback, which may come after the wait gave up.
struct Answer {
    bool done = false;
    // Stays in place when no answer comes, so a silent service is reported as timed out.
    ReviewErrorCode code = ReviewErrorCode::TimedOut;
};

// The callback owns a share of the answer, so even a late call finds it alive; only the first code
// counts.
IReviewService::Callback Into(const std::shared_ptr<Answer>& answer) {
    return [answer](ReviewErrorCode code) {
        if (answer->done) return;
        answer->done = true;
        answer->code = code;
    };
}

}  // namespace

void ReviewRequester::Request(std::function<void()> onReviewShowed) {
    Engine::Log(std::string(TAG) + "Try show request.");
    if (Engine::Application::isEditor()) {
        Engine::Log(std::string(TAG) + "Review in Editor.");
        return;
    }
    Engine::StartCoroutine(this, RequestRoutine(std::move(onReviewShowed)));
}

Engine::Routine ReviewRequester::RequestRoutine(std::function<void()> onReviewShowed) {
    co_await Engine::NextFrame();
    // A local copy keeps the service alive through the waits even if the field is reset.
    std::shared_ptr<IReviewService> card = service;
    if (!card) {
        Engine::LogWarning(std::string(TAG) + ToString(ReviewErrorCode::NotAvailable));
        co_return;
    }
    for (int step = 0; step < 2; ++step) {
        // A fresh answer per step keeps a late reply to step 0 from finishing step 1. The clock
        // restarts too: with timeout 10 both steps together may take about 20 seconds.
        auto answer = std::make_shared<Answer>();
        step == 0 ? card->RequestReviewFlow(Into(answer)) : card->LaunchReviewFlow(Into(answer));
        const float startedAt = Engine::Time::unscaledTime();
        while (!answer->done && Engine::Time::unscaledTime() - startedAt < timeout) co_await Engine::NextFrame();
        answer->done = true;  // an answer after the time-out is ignored
        if (answer->code != ReviewErrorCode::NoError) {
            Engine::LogWarning(std::string(TAG) + ToString(answer->code));
            co_return;
        }
    }
    Engine::Log(std::string(TAG) + "Review was succesfully.");
    if (onReviewShowed) onReviewShowed();
}
