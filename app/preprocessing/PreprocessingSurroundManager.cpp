/*
 * Shows a picture's surroundings in the scene and, on disable, reads them back into the picture's
 * catalogue record. Init comes first: it finds the existing record or starts a blank one, and
 * without it OnDisable does nothing. SetSize, SetBack and ShowPictureFiles then fill the renderers
 * from that record and the picture's files. On disable the setters copy colour, framing and image
 * flags from the scene into _item, and SaveItem hands it to SaveRecord, which picks the JSON or
 * XML form. Both forms edit a copy, write the file, and only then replace the catalogue in memory.
 */
#include "app/preprocessing/PreprocessingSurroundManager.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/preprocessing/PreprocessingItemsData.hpp"
#include "app/preprocessing/PreprocessingManager.hpp"
#include "app/preprocessing/PreprocessingPreviewManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/storage/XmlSerializer.hpp"
#include "engine/vector/RasterFrontSprite.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;
using namespace Engine;

namespace Tintora::Preprocessing {

namespace {

std::string Lower(std::string s) {
    // The cast matters: a plain char above 127 may be negative, and tolower is undefined for such
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// A file that exists but may not be written is the author's choice: it is not replaced.
bool Writable(const std::string& path, std::string& error) {
    std::error_code ec;
    if (path.empty()) {
        error = "the catalogue has no file name";
        return false;
    }
    // Judged by its mode, not by access(): the administrator may write anything, yet a file
    // marked read-only is still not to be replaced.
    const fs::file_status st = fs::status(path, ec);
    // A path with no file yet passes, so a first save can create the catalogue.
    if (!ec && fs::exists(st)) {
        const fs::perms p = st.permissions();
        const bool anyWrite =
            (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
        // Each test catches what the other misses: mode 0444 fails the first even for root, while
        // another user's 0644 file passes it and is stopped by access().
        if (!anyWrite || ::access(path.c_str(), W_OK) != 0) {
            error = path + " is read-only";
            return false;
        }
    }
    return true;
}

bool WriteCatalogue(const std::string& path, const std::string& text, std::string& error) {
    if (!Writable(path, error)) return false;
    std::error_code ec;
    // A bare file name has an empty parent and needs no folder. The error code keeps
    // create_directories from throwing; the result that counts is that of AtomicWrite.
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    FileResult r = AtomicWrite(path, text);
    if (!r) error = r.error;
    return r.ok;
}

}  // namespace

// A catalogue set on this object wins over the scene's single one. The result may be null, so
// callers test it.
PreprocessingItemsData* PreprocessingSurroundManager::Items() const {
    return items ? items.get() : PreprocessingItemsData::Instance.get();
}

// Only spaces separate words and runs of them collapse, so "12  sea   animals" gives 12 and "sea
// animals".
void PreprocessingSurroundManager::SplitCollectionName(const std::string& fullName, int& collectionId,
                                                       std::string& name) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < fullName.size()) {
        while (i < fullName.size() && fullName[i] == ' ') ++i;
        size_t j = i;
        while (j < fullName.size() && fullName[j] != ' ') ++j;
        // Trailing spaces leave i equal to j at the end of the text; the test keeps an empty word
        // out of the list.
        if (j > i) words.push_back(fullName.substr(i, j - i));
        i = j;
    }
    collectionId = 0;
    if (!words.empty()) {
        const std::string& first = words[0];
        int value = 0;
        auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), value);
        // The whole word has to be a number: "12a" parses as 12 but stops before the end, so the
        // id stays 0. A value too large for int reports an error and also gives 0.
        if (ec == std::errc() && p == first.data() + first.size()) collectionId = value;
    }
    name.clear();
    // The first word is left out of the name even when it is not a number: "sea animals" gives id
    // 0 and name "animals".
    for (size_t w = 1; w < words.size(); ++w) {
        if (!name.empty()) name += ' ';
        name += words[w];
    }
}

std::string PreprocessingSurroundManager::HexRgb(Color32 c) {
    // The hash sign, six digits and the terminator fill the eight bytes exactly. Alpha is dropped:
    // (255, 128, 0) gives "#FF8000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

void PreprocessingSurroundManager::Init(const std::string& fullCollectionName, const std::string& assetName,
                                        PreprocessingManager* manager) {
    _fullCollectionName = fullCollectionName;
    _manager = manager;
    std::string name;
    SplitCollectionName(fullCollectionName, _collectionId, name);
    std::shared_ptr<Struct::Item> found;
    if (const PreprocessingItemsData* items = Items(); items && items->itemsData)
        found = items->itemsData->FindItem(_collectionId, assetName);
    // SetItem copies the fields, so later changes to _item do not touch the catalogue's own entry
    // before a save. A picture the catalogue lacks starts from a blank item that has just its
    // name.
    SetItem(name, _collectionId, found ? *found : Struct::Item(assetName));
    _initialised = true;
}

void PreprocessingSurroundManager::SetItem(const std::string& collectionName, int collectionId,
                                           const Struct::Item& item) {
    Struct::Item fields;
    fields.itemName = item.itemName;
    fields.categoryId = item.categoryId;
    fields.type = item.type;
    fields.offset = item.offset;
    fields.backIsImage = item.backIsImage;
    fields.rasterBack = item.rasterBack;
    fields.rasterFront = item.rasterFront;
    fields.backColorStr = item.backColorStr;
    fields.isOnline = item.isOnline;
    // The collection name is held in lower case, and SaveAsJson raises just the first letter when
    // it creates a collection: "Sea Animals" is written as "Sea animals".
    _item = Struct::LibraryItem(fields, collectionId, Lower(collectionName));
}

// The colour comes from the current record, so Init or SetItem has to run before this.
void PreprocessingSurroundManager::SetSize(float width, float height) {
    SetShadow(width, height);
    if (MeshRenderer* q = backColorMeshRenderer.get()) q->transform()->SetLocalScale({width, height, 1});
    SetBack(width, height, _item);
}

void PreprocessingSurroundManager::SetBack(float width, float height, const Struct::Item& item) {
    MeshRenderer* q = backColorMeshRenderer.get();
    // Without a background quad nothing changes, and BackColor keeps its earlier value.
    if (!q) return;
    q->transform()->SetLocalScale({width, height, 1});
    Color32 c = item.backColor();
    // The quad is painted opaque whatever alpha the record's colour has; HexRgb writes no alpha
    // back either.
    c.a = 255;
    BackColor = c;
    // The material is also where SetNewColor reads the colour from when the picture is left.
    if (q->sharedMaterial()) q->sharedMaterial()->SetColor(ColorId, Color(c));
}

// Each of the three images is optional: a missing renderer or file is skipped silently, and an
// unreadable file logs a warning while the others still load. What ends up on the renderers
// decides the record's image flags at save time. The file names are built from _item.itemName, so
// the record must be set first.
void PreprocessingSurroundManager::ShowPictureFiles(const std::string& folder) {
    const std::vector<std::string> files = Utils::Pathes::GetSurroundContentKeys(
        (fs::path(folder) / Utils::Pathes::GetPictureFileName(_item.itemName)).string());
    const std::string& backFile = files[0];
    const std::string& rasterBackFile = files[1];
    const std::string& rasterFrontFile = files[2];
    std::error_code ec;
    if (VectorRenderer* back = backImageSvgRenderer.get(); back && fs::exists(backFile, ec)) {
        AssetLoadResult loaded = VectorAsset::LoadFile(backFile);
        if (loaded.ok()) {
            HasBackImage = true;
            back->gameObject()->SetActive(true);
            back->SetAsset(std::move(loaded.asset));
        } else {
            LogWarning("[Preprocessing] background picture " + backFile + ": " + loaded.error);
        }
    }
    if (SpriteRenderer* rb = rasterBackTexture.get(); rb && fs::exists(rasterBackFile, ec)) {
        FileData bytes = ReadFile(rasterBackFile);
        Image image;
        std::string why;
        std::shared_ptr<Texture2D> tex;
        // A failed read and a failed decode both leave tex null, so the single warning below
        // serves both.
        if (bytes && Png::Decode(*bytes.bytes, image, why)) tex = Texture2D::FromImage(image);
        if (tex) {
            // The scale follows the longer side: a 2000 by 1000 picture passes 200 and a 500 by
            // 500 one passes 50. Pixels divided by that value give 10 for the longer side at any
            // resolution.
            const float longer = static_cast<float>(std::max(tex->width(), tex->height()));
            rb->sprite =
                Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                               {0.5f, 0.5f}, longer / 10.0f);
        } else {
            LogWarning("[Preprocessing] raster back " + rasterBackFile + " is not a readable PNG");
        }
    }
    if (SpriteRenderer* rf = rasterFrontTexture.get(); rf && fs::exists(rasterFrontFile, ec)) {
        RasterFrontSprite front = LoadRasterFrontSprite(rasterFrontFile);
        if (front.ok()) {
            rf->sprite = front.sprite;
            // When the loader brings no material, the renderer keeps the one it has.
            if (front.material) rf->SetSharedMaterial(front.material);
        } else {
            LogWarning("[Preprocessing] raster front: " + front.error);
        }
    }
}

void PreprocessingSurroundManager::SetNewColor() {
    const MeshRenderer* q = backColorMeshRenderer.get();
    if (!q || !q->sharedMaterial()) return;
    const Color32 now = Color32(q->sharedMaterial()->GetColor(ColorId));
    const Color32 was = _item.backColor();
    // The text is rewritten only when the colours differ, so an unchanged colour keeps the
    // spelling the catalogue gave it.
    if (!Utils::CommonUtils::EqualsWoAlpha(now, was)) {
        Log("Setting new color");
        _item.backColorStr = HexRgb(now);
    }
}

void PreprocessingSurroundManager::SetOffsetImage() {
    PreprocessingManager* m = _manager.get();
    PreprocessingPreviewManager* p = previewManager ? previewManager.get() : m ? m->previewManager.get() : nullptr;
    // With no preview manager to ask, the offset taken from the catalogue stays in the record.
    if (p) _item.offset = p->GetOffset();
    Log("Offset Image = " + XmlDetail::ToText(_item.offset));
}

void PreprocessingSurroundManager::SetBackImage() {
    const VectorRenderer* r = backImageSvgRenderer.get();
    // The flag follows what the renderer holds, not what the catalogue said: with no renderer or
    // no asset it becomes false.
    _item.backIsImage = r && r->asset() != nullptr;
    Log(std::string("Back Image SVG = ") + (_item.backIsImage ? "true" : "false"));
}

void PreprocessingSurroundManager::SetRasterBackImage() {
    const SpriteRenderer* s = rasterBackTexture.get();
    // Judged by the sprite, not by the file: a PNG that exists but did not decode sets no sprite.
    _item.rasterBack = s && s->sprite != nullptr;
    Log(std::string("Raster Back Image = ") + (_item.rasterBack ? "true" : "false"));
}

void PreprocessingSurroundManager::SetRasterFrontImage() {
    const SpriteRenderer* s = rasterFrontTexture.get();
    _item.rasterFront = s && s->sprite != nullptr;
    Log(std::string("Raster Front Image = ") + (_item.rasterFront ? "true" : "false"));
}

void PreprocessingSurroundManager::OnDisable() {
    // Nothing was shown, so nothing was measured: no record is written.
    if (!_initialised) return;
    // All five setters run before SaveItem, because it writes _item as it stands.
    SetNewColor();
    SetOffsetImage();
    SetBackImage();
    SetRasterBackImage();
    SetRasterFrontImage();
    _saved = SaveItem(_item);
    // The reset to black comes after SetNewColor has read the quad. If the quad shares this
    // material, resetting earlier would record black as the picture's colour.
    if (backMaterial) backMaterial->SetColor(ColorId, Color(0, 0, 0, 1));
}

bool PreprocessingSurroundManager::SaveItem(const Struct::LibraryItem& item) {
    PreprocessingItemsData* items = Items();
    if (!items) {
        _lastSaveError = "no catalogue in the scene";
        LogError("[Preprocessing] the record of " + item.itemName + " was not written: " + _lastSaveError);
        return false;
    }
    // Cleared first, so a successful save does not leave the reason of an earlier failure behind.
    _lastSaveError.clear();
    return SaveRecord(*items, item, _lastSaveError);
}

// Uses the JSON form without looking at itemsDataType; the cast in the static overload still
// refuses a catalogue of another kind.
bool PreprocessingSurroundManager::SaveAsJson(const Struct::LibraryItem& item) {
    PreprocessingItemsData* items = Items();
    return items && SaveAsJson(*items, item, _lastSaveError);
}

bool PreprocessingSurroundManager::SaveAsXml(const Struct::LibraryItem& item) {
    PreprocessingItemsData* items = Items();
    return items && SaveAsXml(*items, item, _lastSaveError);
}

// Logs one closing line for success or failure. The Categories type goes to XML and any other to
// JSON.
bool PreprocessingSurroundManager::SaveRecord(PreprocessingItemsData& items, const Struct::LibraryItem& record,
                                              std::string& error) {
    // A catalogue that did not load has nothing complete in memory, and writing it out would
    // replace the file's contents.
    if (!items.CanWrite()) {
        error = "the catalogue did not load (" + items.loadError() + "); it is left as it is";
    } else if (items.itemsDataType == ItemsDataType::Categories ? SaveAsXml(items, record, error)
                                                                : SaveAsJson(items, record, error)) {
        Log("[Preprocessing] the record of " + record.itemName + " was written to " + items.PathToItemsWithExtension());
        return true;
    }
    LogError("[Preprocessing] the record of " + record.itemName + " was not written: " + error);
    return false;
}

bool PreprocessingSurroundManager::SaveAsJson(PreprocessingItemsData& items, const Struct::LibraryItem& record,
                                              std::string& error) {
    // The cast gives null both for a catalogue of the other kind and for none at all, so one test
    // covers both.
    auto* catalogue = dynamic_cast<Struct::Korvel::Collections*>(items.itemsData.get());
    if (!catalogue) {
        error = "ItemsData is not Collections";
        LogError(error);
        return false;
    }
    // Repeated here because this function can be called without going through SaveRecord.
    if (!items.CanWrite()) {
        error = "the catalogue did not load (" + items.loadError() + ")";
        return false;
    }
    // The change is made on a copy, so a write that fails leaves the catalogue as the file has it.
    Struct::Korvel::Collections updated = *catalogue;
    // Copying the list copies just the pointers, so each collection is cloned too; without this
    // the erase below would change the live catalogue even if the write fails. The items stay
    // shared, which is fine because they are replaced and never edited.
    for (auto& c : updated.collections)
        if (c) c = std::make_shared<Struct::Korvel::Collection>(*c);
    std::shared_ptr<Struct::Korvel::Collection> collection = updated.GetCollectionById(record.collectionId);
    if (!collection) {
        collection =
            std::make_shared<Struct::Korvel::Collection>(record.collectionId, Capitalised(record.collectionName));
        // A new collection goes to the end of the list, and the item is then added to it like any
        // other.
        updated.collections.push_back(collection);
    }
    auto& list = collection->items;
    // Starts at the end, so a new picture is appended. A known one returns to its place: in A, B,
    // C, saving B erases index 1 and inserts the new B at index 1.
    size_t position = list.size();
    std::shared_ptr<Struct::Item> existing;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->itemName == record.itemName) {
            existing = list[i];
            position = i;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase has shifted the later entries, so the loop stops here; one entry by this
            // name is replaced.
            break;
        }
    // A fresh item is built because the old one is still shared with the live catalogue.
    auto item = std::make_shared<Struct::Item>(record.itemName);
    item->categoryId = record.categoryId;
    // An entry the catalogue had keeps its lock and its online mark.
    item->type = existing ? existing->type : Struct::ItemType::Free;
    item->isOnline = existing ? existing->isOnline : false;
    item->offset = record.offset;
    item->backIsImage = record.backIsImage;
    item->rasterBack = record.rasterBack;
    item->rasterFront = record.rasterFront;
    item->backColorStr = record.backColorStr;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), item);
    // On failure the copy is dropped and memory still matches the file.
    if (!WriteCatalogue(items.PathToItemsWithExtension(), updated.ToJsonText(), error)) return false;
    *catalogue = std::move(updated);
    return true;
}

bool PreprocessingSurroundManager::SaveAsXml(PreprocessingItemsData& items, const Struct::LibraryItem& record,
                                             std::string& error) {
    auto* catalogue = dynamic_cast<Struct::Vindel::Categories*>(items.itemsData.get());
    if (!catalogue) {
        error = "ItemsData is not Categories";
        LogError(error);
        return false;
    }
    if (!items.CanWrite()) {
        error = "the catalogue did not load (" + items.loadError() + ")";
        return false;
    }
    // The copy has its own list but shares the entries with the live catalogue, so an entry is
    // replaced below and never edited in place.
    Struct::Vindel::Data::Data updated = catalogue->structure;
    auto& list = updated.items;
    std::shared_ptr<Struct::Vindel::Data::XmlItem> existing;
    // Both name and collection must match, so pictures of the same name in two collections stay
    // separate records.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->itemName == record.itemName && list[i]->categoryId == record.collectionId) {
            existing = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    auto item = std::make_shared<Struct::Vindel::Data::XmlItem>(record.itemName);
    item->backColorStr = record.backColorStr;
    // This form stores the collection id as the category; the record's own categoryId is not
    // written.
    item->categoryId = record.collectionId;
    item->offset = record.offset;
    item->backIsImage = record.backIsImage;
    item->rasterBack = record.rasterBack;
    item->rasterFront = record.rasterFront;
    if (existing) {
        // What the catalogue said about the picture stays: its lock, online, new and special
        // marks and its pages.
        item->type = existing->type;
        item->isOnline = existing->isOnline;
        item->isNew = existing->isNew;
        item->special = existing->special;
        item->tags = existing->tags;
    } else {
        // A picture new to the catalogue gets the "all" tag and one for its collection: for
        // "animals" the tags are "all" and "animals".
        item->tags.tag = {{"all", 0}};
        // A collection without a name would make a page with no key.
        if (!record.collectionName.empty()) item->tags.tag.emplace_back(Lower(record.collectionName), 0);
    }
    // Unlike the JSON form, a saved picture moves to the front: A, B, C becomes B, A, C after
    // saving B.
    list.insert(list.begin(), item);
    if (!WriteCatalogue(items.PathToItemsWithExtension(), ToXmlString(updated, "data"), error)) return false;
    catalogue->structure = std::move(updated);
    // Taken from the catalogue's structure because updated has just been moved from. Without this
    // line allItems would still list the replaced entry.
    catalogue->allItems = catalogue->structure.items;
    return true;
}

}  // namespace Tintora::Preprocessing
