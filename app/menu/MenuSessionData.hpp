#pragma once
// Menu state that outlives the menu scene for the whole run; nothing of it is saved.
#include <memory>
#include <vector>

#include "app/core/Struct/Vindel/Data/XmlItem.hpp"

namespace Tintora::Menu {

class MenuSessionData {
public:
    // Normalised position of the page list (0 the first page, 1 the last).
    static inline double mainScrollPosition = 0.0;
    // One normalised grid position per page (1 the top), saved when the page list goes away.
    static inline std::vector<double> nestedScrollPosition;
    // Tab id of the page whose picture was clicked last; -10 matches no page.
    static inline int previousCollection = -10;
    static inline bool xmlDataNotLoaded = false;
    static inline bool firstLaunch = true;
    static inline std::shared_ptr<Struct::Vindel::Data::XmlItem> previousItem;
    static inline bool wasFirstDataRecycled = false;

    // Back to the values of a fresh run (tests).
    static void Reset();
};

}  // namespace Tintora::Menu
