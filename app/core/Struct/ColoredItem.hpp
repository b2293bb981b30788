/*
 * Adds colouring progress to the collection id and name that identify a saved record. The
 * inherited equality still compares only those two, so two records of the same picture are equal
 * even when their progress differs.
 */
#pragma once
#include "app/core/Struct/ItemToSave.hpp"

namespace Tintora::Struct {

class ColoredItem : public ItemToSave {
public:
    int byNumbersProgress = 0;  // percent
    int freeModeProgress = 0;   // percent
    int lastColoringMode = 0;   // a ColoringMode
    bool wasFinished = false;
    bool hasFreeMode = false;

    ColoredItem() = default;
    ColoredItem(int id, std::string name) : ItemToSave(id, std::move(name)) {}

    template <class V>
    void Visit(V& v) {
        // This Visit hides the base one, so it has to be called by name; without the call a record
        // would be visited without its id and name.
        ItemToSave::Visit(v);
        v("byNumbersProgress", byNumbersProgress);
        v("freeModeProgress", freeModeProgress);
        v("lastColoringMode", lastColoringMode);
        v("wasFinished", wasFinished);
        v("hasFreeMode", hasFreeMode);
    }
};

}  // namespace Tintora::Struct
