#pragma once
// The store's in-app review flow: ask for the review information, then launch the card with
// it. Each step answers once, on the main thread.
#include <functional>

namespace Engine {

// The numbers are kept stable: callers may map them onto their own codes.
enum class ReviewError { NoError = 0, NotAvailable = 1, RequestFailed = 2, LaunchFailed = 3, TimedOut = 4 };

class IStoreReview {
public:
    using Callback = std::function<void(ReviewError)>;
    virtual ~IStoreReview() = default;

    virtual void RequestReviewFlow(Callback done) = 0;
    // Needs a request that answered NoError; each request is good for one launch.
    virtual void LaunchReviewFlow(Callback done) = 0;
};

}  // namespace Engine
