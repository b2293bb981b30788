#include "app/core/Struct/Items.hpp"

#include "app/core/Utils/DataFileUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Struct {

using Utils::DataFileState;

Struct::SavedData& Items::Data() {
    if (!_savedData) _savedData = std::make_shared<Struct::SavedData>();
    return *_savedData;
}

void Items::SetSavedData(std::shared_ptr<Struct::SavedData> data) {
    const bool hadOne = _savedData != nullptr;
    _savedData = data ? std::move(data) : std::make_shared<Struct::SavedData>();
    if (hadOne) SaveColoredData();
}

void Items::LoadSavedData() {
    const std::string& path = Utils::Pathes::PathToColoredData();
    auto loaded = std::make_shared<Struct::SavedData>();
    std::string error;
    switch (Utils::DataFileUtils::Read(path, *loaded, error)) {
        case DataFileState::Loaded: break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse saved data json. " + error);
            keepDamagedFile = true;
            loaded = std::make_shared<Struct::SavedData>();
            break;
        case DataFileState::Missing:
        case DataFileState::Empty: loaded = std::make_shared<Struct::SavedData>(); break;
    }
    _savedData = std::move(loaded);
}

bool Items::SaveColoredData() {
    return Utils::DataFileUtils::Write(Utils::Pathes::PathToColoredData(), Data().ToJsonText(),
                                       keepDamagedFile);
}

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

std::vector<ColoredItem> Items::GetFinishedItems() const {
    std::vector<ColoredItem> out;
    if (_savedData)
        for (const auto& item : _savedData->coloredItems)
            if (item.wasFinished) out.push_back(item);
    return out;
}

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

int Items::GetCompletedItemsCount(int collectionId) const {
    int count = 0;
    if (_savedData)
        for (const auto& item : _savedData->coloredItems)
            if (item.collectionId == collectionId && item.wasFinished) ++count;
    return count;
}

}  // namespace Tintora::Struct
