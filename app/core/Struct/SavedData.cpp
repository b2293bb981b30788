/*
 * Looks up and changes progress records by collection id and item name, and writes the whole save
 * as JSON text. Changes to progress and flags go through Touch, which moves the record to the end
 * of the list, so the order of the list is the order of change. Queries search from the front and
 * leave that order alone. Unlocked pictures are kept in a list of their own, which Touch does not
 * affect.
 */
#include "app/core/Struct/SavedData.hpp"

#include <algorithm>
#include <charconv>

#include "app/core/Struct/ColoringMode.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Struct {

namespace {

void AppendInt(std::string& out, int value) {
    // A 32-bit int needs at most 11 characters, as in -2147483648, so the conversion cannot run
    // out of room. to_chars writes no terminator; r.ptr marks the end.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// Plain printable ASCII goes as it is; anything else takes the serializer's own escaping.
void AppendString(std::string& out, const std::string& value) {
    // The scan finishes before anything is appended, so the first special byte can hand the whole
    // value, quotes included, to the serializer. A name like cat_01 takes the short way; one with
    // a quote or an accented letter does not.
    for (unsigned char c : value)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            out += Engine::DumpJson(Engine::Json(value));
            return;
        }
    out += '"';
    out += value;
    out += '"';
}

// The key is not escaped, so it must be a plain literal without quotes or backslashes.
void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

}  // namespace

// The keys are spelled out here and not taken from Visit, so a member added to Visit must also be
// written here, at the same place, or it will be missing from the saved text.
std::string SavedData::ToJsonText() const {
    std::string out;
    // An estimate that saves repeated growth, not a limit: 1000 records, 10 unlocked pictures and
    // a 10-character date reserve 64 + 180000 + 480 + 10 = 180554 bytes.
    out.reserve(64 + coloredItems.size() * 180 + unlockedItems.size() * 48 + lastReceivedDate.size());
    out += "{\"coloredItems\":[";
    for (size_t i = 0; i < coloredItems.size(); ++i) {
        const ColoredItem& c = coloredItems[i];
        if (i) out += ',';
        out += "{\"collectionId\":";
        AppendInt(out, c.collectionId);
        out += ",\"itemName\":";
        AppendString(out, c.itemName);
        out += ',';
        AppendKey(out, "byNumbersProgress");
        AppendInt(out, c.byNumbersProgress);
        out += ',';
        AppendKey(out, "freeModeProgress");
        AppendInt(out, c.freeModeProgress);
        out += ',';
        AppendKey(out, "lastColoringMode");
        AppendInt(out, c.lastColoringMode);
        out += ',';
        AppendKey(out, "wasFinished");
        out += c.wasFinished ? "true" : "false";
        out += ',';
        AppendKey(out, "hasFreeMode");
        out += c.hasFreeMode ? "true" : "false";
        out += '}';
    }
    out += "],\"unlockedItems\":[";
    for (size_t i = 0; i < unlockedItems.size(); ++i) {
        if (i) out += ',';
        out += "{\"collectionId\":";
        AppendInt(out, unlockedItems[i].collectionId);
        out += ",\"itemName\":";
        AppendString(out, unlockedItems[i].itemName);
        out += '}';
    }
    out += "],\"lastReceivedDate\":";
    AppendString(out, lastReceivedDate);
    out += '}';
    return out;
}

ColoredItem* SavedData::GetColoredItem(int collectionId, const std::string& itemName) {
    for (auto& item : coloredItems)
        if (item.collectionId == collectionId && item.itemName == itemName) return &item;
    return nullptr;
}

const ColoredItem* SavedData::GetColoredItem(int collectionId, const std::string& itemName) const {
    // Shares the search of the non-const overload. The cast is sound because that overload only
    // reads, and the pointer becomes const again on return.
    return const_cast<SavedData*>(this)->GetColoredItem(collectionId, itemName);
}

const ColoredItem* SavedData::GetColoredItem(const ColoredItem& item) const {
    return GetColoredItem(item.collectionId, item.itemName);
}

bool SavedData::HasColoredItem(int collectionId, const std::string& itemName) const {
    return GetColoredItem(collectionId, itemName) != nullptr;
}

bool SavedData::HasUnlockedItem(int collectionId, const std::string& itemName) const {
    const ItemToSave key(collectionId, itemName);
    return std::find(unlockedItems.begin(), unlockedItems.end(), key) != unlockedItems.end();
}

void SavedData::RemoveColoredItem(int collectionId, const std::string& itemName) {
    const ItemToSave key(collectionId, itemName);
    auto it = std::find_if(coloredItems.begin(), coloredItems.end(), [&](const ColoredItem& c) { return c == key; });
    // Only the first match is erased; a picture without a record changes nothing.
    if (it != coloredItems.end()) coloredItems.erase(it);
}

bool SavedData::HasFreeMode(int collectionId, const std::string& itemName) const {
    const ColoredItem* item = GetColoredItem(collectionId, itemName);
    // A picture without a record counts as false, here and in the three queries that follow.
    return item && item->hasFreeMode;
}

bool SavedData::HasItemWasFinished(int collectionId, const std::string& itemName) const {
    const ColoredItem* item = GetColoredItem(collectionId, itemName);
    return item && item->wasFinished;
}

bool SavedData::IsByNumbersModeItemWasStarted(int collectionId, const std::string& itemName) const {
    const ColoredItem* item = GetColoredItem(collectionId, itemName);
    return item && item->byNumbersProgress > 0;
}

bool SavedData::IsFreeModeItemWasStarted(int collectionId, const std::string& itemName) const {
    const ColoredItem* item = GetColoredItem(collectionId, itemName);
    return item && item->freeModeProgress > 0;
}

// With records A, B, C, touching A leaves B, C, A. The returned reference points into the vector,
// so it must be used before the list changes again.
ColoredItem& SavedData::Touch(int collectionId, const std::string& itemName) {
    ColoredItem record(collectionId, itemName);
    if (ColoredItem* existing = GetColoredItem(collectionId, itemName)) {
        // The contents must be moved out before the erase, which shifts the later records down
        // over this slot.
        record = std::move(*existing);
        coloredItems.erase(coloredItems.begin() + (existing - coloredItems.data()));
    }
    coloredItems.push_back(std::move(record));
    return coloredItems.back();
}

void SavedData::SetByNumbersModeProgressItem(int collectionId, const std::string& itemName, int byNumbersProgress) {
    ColoredItem& item = Touch(collectionId, itemName);
    item.byNumbersProgress = byNumbersProgress;
    // Records the mode used last; the percentage of the other mode stays as it is.
    item.lastColoringMode = static_cast<int>(ColoringMode::ByNumbers);
}

void SavedData::SetFreeModeProgressItem(int collectionId, const std::string& itemName, int freeModeProgress) {
    ColoredItem& item = Touch(collectionId, itemName);
    item.freeModeProgress = freeModeProgress;
    item.lastColoringMode = static_cast<int>(ColoringMode::Free);
}

void SavedData::RefreshColoredItem(int collectionId, const std::string& itemName) {
    // Touch would create a record for an untouched picture, hence this test. Only the percentages
    // are reset: the finished flag, the free mode flag and the last mode survive.
    if (!HasColoredItem(collectionId, itemName)) return;
    ColoredItem& item = Touch(collectionId, itemName);
    item.byNumbersProgress = 0;
    item.freeModeProgress = 0;
}

void SavedData::SetUnlockedItem(int collectionId, const std::string& itemName) {
    unlockedItems.emplace_back(collectionId, itemName);
}

void SavedData::SetItemFreeModeUnlocked(int collectionId, const std::string& itemName) {
    // Creates a record if there is none, so HasColoredItem becomes true even though neither mode
    // was started through a progress setter.
    Touch(collectionId, itemName).hasFreeMode = true;
}

void SavedData::SetItemWasFinished(int collectionId, const std::string& itemName) {
    Touch(collectionId, itemName).wasFinished = true;
}

}  // namespace Tintora::Struct
