#pragma once
// The store's in-app review card: first ask for the review information, then launch the card
// with it. Each step answers once, on the main thread, with an error code.
#include <functional>

namespace Tintora::Core {

enum class ReviewErrorCode { NoError = 0, NotAvailable = 1, RequestFailed = 2, LaunchFailed = 3, TimedOut = 4 };

const char* ToString(ReviewErrorCode code);

class IReviewService {
public:
    using Callback = std::function<void(ReviewErrorCode)>;
    virtual ~IReviewService() = default;

    virtual void RequestReviewFlow(Callback done) = 0;
    // Only after a request that answered NoError.
    virtual void LaunchReviewFlow(Callback done) = 0;
};

}  // namespace Tintora::Core
