/*
 * Puts the static menu state back to the values of its in-class initialisers; keep both in step.
 */
#include "app/menu/MenuSessionData.hpp"

namespace Tintora::Menu {

void MenuSessionData::Reset() {
    mainScrollPosition = 0.0;
    nestedScrollPosition.clear();
    previousCollection = -10;
    xmlDataNotLoaded = false;
    firstLaunch = true;
    previousItem.reset();
    wasFirstDataRecycled = false;
}

}  // namespace Tintora::Menu
