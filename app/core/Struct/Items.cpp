/*
 * Keeps the player's progress in one SavedData record and writes it to disk after each change.
 * Every setter changes the record through Data and then calls SaveColoredData, which first lets
 * the file guard deal with a file that was damaged or unreadable. The const getters read the
 * record directly and answer 0, false or an empty list while there is none. LoadSavedData should
 * come before the first change, because it replaces the record in memory and tells the guard what
 * state the file is in.
 */
#include "app/core/Struct/Items.hpp"

#include "app/core/Utils/DataFileUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Struct {

using Utils::DataFileState;

// Creates the record on first use, so the setters also work before anything was loaded. The const
// getters cannot call this and test the pointer instead.
Struct::SavedData& Items::Data() {
    if (!_savedData) _savedData = std::make_shared<Struct::SavedData>();
    return *_savedData;
}

void Items::SetSavedData(std::shared_ptr<Struct::SavedData> data) {
    // Must be read before the assignment below, which leaves the pointer set in every case. A null
    // argument becomes an empty record, so the pointer is never null afterwards.
    const bool hadOne = _savedData != nullptr;
    _savedData = data ? std::move(data) : std::make_shared<Struct::SavedData>();
    if (hadOne) SaveColoredData();
}

void Items::LoadSavedData(const Items* previous) {
    const std::string& path = Utils::Pathes::PathToColoredData();
    auto loaded = std::make_shared<Struct::SavedData>();
    std::string error;
    const DataFileState state = Utils::DataFileUtils::Read(path, *loaded, error);
    // The guard has to learn the state here, since SaveColoredData later relies on it to decide
    // how the existing file is treated.
    fileGuard.Found(state);
    switch (state) {
        case DataFileState::Loaded: break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse saved data json. " + error);
            // A new record drops anything the failed read may already have put into the old one.
            loaded = std::make_shared<Struct::SavedData>();
            break;
        case DataFileState::Unreadable:
            // Only a predecessor that met the same unreadable file is used. The two catalogues
            // then share one record, and the guard is copied with it so that the next save still
            // treats the file as unread.
            if (previous && previous->fileGuard.unreadable && previous->_savedData) {
                loaded = previous->_savedData;
                fileGuard = previous->fileGuard;
                break;
            }
            Engine::LogError("Saved data cannot be read, progress starts empty and the file is kept. " + error);
            loaded = std::make_shared<Struct::SavedData>();
            break;
        case DataFileState::Missing:
        // No file or an empty one is an ordinary first start, so nothing is logged.
        case DataFileState::Empty: loaded = std::make_shared<Struct::SavedData>(); break;
    }
    _savedData = std::move(loaded);
}

namespace {
// The file's records, then this run's changes on top, most recent last.
void MergeOnto(Struct::SavedData& onDisk, const Struct::SavedData& run) {
    // Removing before appending avoids duplicates and moves the picture to the end. If the file
    // lists A, B and this run changed A, the result is B, A, with A's values from this run.
    for (const ColoredItem& item : run.coloredItems) {
        onDisk.RemoveColoredItem(item.collectionId, item.itemName);
        onDisk.coloredItems.push_back(item);
    }
    // An unlocked entry carries nothing beyond its id and name, so one already in the file is left
    // in its place.
    for (const ItemToSave& item : run.unlockedItems)
        if (!onDisk.HasUnlockedItem(item.collectionId, item.itemName)) onDisk.unlockedItems.push_back(item);
    // An empty date means that this run received nothing, and the date in the file stays.
    if (!run.lastReceivedDate.empty()) onDisk.lastReceivedDate = run.lastReceivedDate;
}
}  // namespace

bool Items::SaveColoredData() {
    const std::string& path = Utils::Pathes::PathToColoredData();
    auto merge = [this](Struct::SavedData& onDisk) {
        MergeOnto(onDisk, Data());
        // The merged result becomes the record in memory as well, so the write below and the
        // getters see the file's older progress along with this run's.
        Data() = std::move(onDisk);
    };
    // Must come before the write: when it refuses, the file stays as it is and the changes remain
    // only in memory.
    if (!Utils::DataFileUtils::ReadBeforeOverwrite<Struct::SavedData>(path, fileGuard, merge)) return false;
    return Utils::DataFileUtils::Write(path, Data().ToJsonText(), fileGuard);
}

// Like the other setters, it ignores the result of the save: the change is already in memory and
// goes out with the next save that succeeds.
void Items::SetReceivedData(const std::string& data) {
    Data().SetReceivedData(data);
    SaveColoredData();
}

void Items::SetByNumbersModeProgressItem(int collectionId, const std::string& itemName, int byNumbersProgress) {
    Data().SetByNumbersModeProgressItem(collectionId, itemName, byNumbersProgress);
    SaveColoredData();
}

void Items::SetFreeModeProgressItem(int collectionId, const std::string& itemName, int freeModeProgress) {
    Data().SetFreeModeProgressItem(collectionId, itemName, freeModeProgress);
    SaveColoredData();
}

int Items::GetFreeModeItemProgress(int categoryId, const std::string& itemName) const {
    if (!_savedData) return 0;
    const ColoredItem* item = _savedData->GetColoredItem(categoryId, itemName);
    return item ? item->freeModeProgress : 0;
}

void Items::RefreshColoredItem(int collectionId, const std::string& itemName) {
    Data().RefreshColoredItem(collectionId, itemName);
    SaveColoredData();
}

void Items::SetUnlockedItem(int collectionId, const std::string& itemName) {
    Data().SetUnlockedItem(collectionId, itemName);
    SaveColoredData();
}

void Items::SetItemFreeModeUnlocked(int collectionId, const std::string& itemName) {
    Data().SetItemFreeModeUnlocked(collectionId, itemName);
    SaveColoredData();
}

void Items::SetItemWasFinished(int collectionId, const std::string& itemName) {
    Data().SetItemWasFinished(collectionId, itemName);
    SaveColoredData();
}

bool Items::HasFreeMode(int collectionId, const std::string& itemName) const {
    return _savedData && _savedData->HasFreeMode(collectionId, itemName);
}

bool Items::HasFinishedItem(int collectionId, const std::string& itemName) const {
    return _savedData && _savedData->HasItemWasFinished(collectionId, itemName);
}

int Items::GetFinishedItemsCount() const { return static_cast<int>(GetFinishedItems().size()); }

// Returns copies in the record's order, so the caller can keep the list while later changes alter
// the record.
std::vector<ColoredItem> Items::GetFinishedItems() const {
    std::vector<ColoredItem> out;
    if (_savedData)
        for (const auto& item : _savedData->coloredItems)
            if (item.wasFinished) out.push_back(item);
    return out;
}

// Having a record at all counts as started, so finished pictures are included too.
std::vector<ColoredItem> Items::GetStartedItems() const {
    return _savedData ? _savedData->coloredItems : std::vector<ColoredItem>{};
}

int Items::GetStartedItemsCount() const { return _savedData ? static_cast<int>(_savedData->coloredItems.size()) : 0; }

bool Items::HasColoredItemWithProgress(int progress) const {
    if (_savedData)
        for (const auto& item : _savedData->coloredItems)
            if (item.freeModeProgress >= progress) return true;
    return false;
}

bool Items::IsByNumbersModeItemWasStarted(int collectionId, const std::string& itemName) const {
    return _savedData && _savedData->IsByNumbersModeItemWasStarted(collectionId, itemName);
}

bool Items::IsFreeModeItemWasStarted(int collectionId, const std::string& itemName) const {
    return _savedData && _savedData->IsFreeModeItemWasStarted(collectionId, itemName);
}

// Counts finished records of the collection without asking the catalogue whether those pictures
// still exist in it.
int Items::GetCompletedItemsCount(int collectionId) const {
    int count = 0;
    if (_savedData)
        for (const auto& item : _savedData->coloredItems)
            if (item.collectionId == collectionId && item.wasFinished) ++count;
    return count;
}

}  // namespace Tintora::Struct
