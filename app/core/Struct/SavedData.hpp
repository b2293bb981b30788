#pragma once
// The saved progress: per touched picture its percentages and flags (least recently changed
// first), the unlocked pictures, and one date text.
#include <string>
#include <vector>

#include "app/core/Struct/ColoredItem.hpp"
#include "app/core/Struct/ItemToSave.hpp"

namespace Tintora::Struct {

class SavedData {
public:
    std::vector<ColoredItem> coloredItems;
    std::vector<ItemToSave> unlockedItems;
    std::string lastReceivedDate;

    // Null when the picture has no record. Valid until the list next changes.
    ColoredItem* GetColoredItem(int collectionId, const std::string& itemName);
    const ColoredItem* GetColoredItem(int collectionId, const std::string& itemName) const;
    const ColoredItem* GetColoredItem(const ColoredItem& item) const;
    bool HasColoredItem(int collectionId, const std::string& itemName) const;
    bool HasUnlockedItem(int collectionId, const std::string& itemName) const;
    void RemoveColoredItem(int collectionId, const std::string& itemName);
    bool HasFreeMode(int collectionId, const std::string& itemName) const;
    bool HasItemWasFinished(int collectionId, const std::string& itemName) const;
    bool IsByNumbersModeItemWasStarted(int collectionId, const std::string& itemName) const;
    bool IsFreeModeItemWasStarted(int collectionId, const std::string& itemName) const;

    void SetReceivedData(const std::string& data) { lastReceivedDate = data; }
    void SetByNumbersModeProgressItem(int collectionId, const std::string& itemName, int byNumbersProgress);
    void SetFreeModeProgressItem(int collectionId, const std::string& itemName, int freeModeProgress);
    void RefreshColoredItem(int collectionId, const std::string& itemName);
    // No duplicate test: the same picture may be listed more than once.
    void SetUnlockedItem(int collectionId, const std::string& itemName);
    void SetItemFreeModeUnlocked(int collectionId, const std::string& itemName);
    void SetItemWasFinished(int collectionId, const std::string& itemName);

    // Exactly the JSON serializer's text of this record, written directly: it runs after every
    // change, with thousands of records.
    std::string ToJsonText() const;

    template <class V>
    void Visit(V& v) {
        v("coloredItems", coloredItems);
        v("unlockedItems", unlockedItems);
        v("lastReceivedDate", lastReceivedDate);
    }

private:
    // Gets or creates the picture's record and moves it to the end of the list.
    ColoredItem& Touch(int collectionId, const std::string& itemName);
};

}  // namespace Tintora::Struct
