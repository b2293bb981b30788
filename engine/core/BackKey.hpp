#pragma once
// The back key's first taker: a screen the system draws over the app (an ad, the consent form,
// the share sheet, the review card) takes the key while it shows, as on a phone; the last one
// shown hears it (and may do nothing with it), and the app hears nothing.
#include <functional>

namespace Engine {

class BackKey {
public:
    static void Take(const void* owner, std::function<void()> onBack);
    static void Release(const void* owner);
    static bool IsTaken();
    // The taker's handler when there is one (true), else nothing (false).
    static bool OfferToTaker();
};

}  // namespace Engine
