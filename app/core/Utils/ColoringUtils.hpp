#pragma once
// Colouring first-use state of one run.
namespace Tintora::Utils {

class ColoringUtils {
public:
    // Set once a long tap of the run has lasted long enough to count as used.
    static inline bool longTapLoggedToday = false;
};

}  // namespace Tintora::Utils
