#pragma once
// The catalogue base: holds the saved progress and writes "cdata.cd" after every change.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/ColoredItem.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/SavedData.hpp"
#include "app/core/Utils/DataFileUtils.hpp"

namespace Tintora::Struct {

class Items {
public:
    virtual ~Items() = default;

    virtual int GetCompletedCollectionsCount() const = 0;
    virtual std::string GetCollectionName(int collectionId) const = 0;
    // A bare record carrying only the name when the catalogue has no such picture.
    virtual std::shared_ptr<Item> FindItem(int categoryId, const std::string& itemName) const = 0;
    virtual bool GetFreshDailyPic(int& collectionId, std::string& itemName) const = 0;

    const std::shared_ptr<Struct::SavedData>& GetSavedData() const { return _savedData; }
    // Writes the new record at once when one was held already; the first one is not written.
    void SetSavedData(std::shared_ptr<Struct::SavedData> data);

    // Reads "cdata.cd"; a missing or broken file gives an empty record (a broken one is kept
    // aside as "cdata.cd.bad" before it is first overwritten; one that cannot be read is not
    // written over until it reads again, and then what it holds is kept). Writes nothing itself.
    // `previous` is the catalogue this one replaces: while the file still cannot be read, the
    // progress made in memory since is carried over rather than dropped.
    void LoadSavedData(const Items* previous = nullptr);

    // False when the write failed; the record stays in memory and the next change tries again.
    bool SaveColoredData();
    void SetReceivedData(const std::string& data);
    void SetByNumbersModeProgressItem(int collectionId, const std::string& itemName, int byNumbersProgress);
    void SetFreeModeProgressItem(int collectionId, const std::string& itemName, int freeModeProgress);
    int GetFreeModeItemProgress(int categoryId, const std::string& itemName) const;
    void RefreshColoredItem(int collectionId, const std::string& itemName);
    void SetUnlockedItem(int collectionId, const std::string& itemName);
    void SetItemFreeModeUnlocked(int collectionId, const std::string& itemName);
    void SetItemWasFinished(int collectionId, const std::string& itemName);
    bool HasFreeMode(int collectionId, const std::string& itemName) const;
    bool HasFinishedItem(int collectionId, const std::string& itemName) const;
    int GetFinishedItemsCount() const;
    std::vector<ColoredItem> GetFinishedItems() const;
    std::vector<ColoredItem> GetStartedItems() const;
    int GetStartedItemsCount() const;
    bool HasColoredItemWithProgress(int progress) const;
    bool IsByNumbersModeItemWasStarted(int collectionId, const std::string& itemName) const;
    bool IsFreeModeItemWasStarted(int collectionId, const std::string& itemName) const;
    int GetCompletedItemsCount(int collectionId) const;

private:
    Struct::SavedData& Data();

    std::shared_ptr<Struct::SavedData> _savedData;
    // A damaged file is moved aside before the first overwrite; an unreadable one is left alone.
    Utils::DataFileGuard fileGuard;
};

}  // namespace Tintora::Struct
