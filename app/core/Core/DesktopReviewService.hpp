#pragma once
// A desktop has no store review card: every request answers at once that none is available.
#include "app/core/Core/IReviewService.hpp"

namespace Tintora::Core {

class DesktopReviewService : public IReviewService {
public:
    void RequestReviewFlow(Callback done) override;
    void LaunchReviewFlow(Callback done) override;
};

}  // namespace Tintora::Core
