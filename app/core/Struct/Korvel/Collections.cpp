/*
 * Answers questions about a list of shared collections by walking it in order, and turns that list
 * into JSON text and back. Lookups by id stop at the first match, so a later collection with the
 * same id is not reached through them. Load passes the file's bytes to FromJsonText, which builds
 * a separate list and swaps it in at the end; Save writes what ToJsonText gives. Completion is
 * judged by comparing a collection's size with GetCompletedItemsCount, so it follows the saved
 * progress and is not stored in the catalogue.
 */
#include "app/core/Struct/Korvel/Collections.hpp"

#include <random>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Struct::Korvel {

namespace {

Engine::Json ItemJson(const Item& item) {
    Engine::Json o = Engine::Json::object();
    o["itemName"] = item.itemName;
    o["categoryId"] = item.categoryId;
    o["type"] = static_cast<int>(item.type);
    o["isOnline"] = item.isOnline;
    o["offset"] = Engine::ToJsonValue(item.offset);
    o["backIsImage"] = item.backIsImage;
    o["rasterBack"] = item.rasterBack;
    o["rasterFront"] = item.rasterFront;
    o["backColorStr"] = item.backColorStr;
    return o;
}

// An absent key leaves the field as it was, so the caller's initial value serves as the default.
template <class T>
void Read(const Engine::Json& o, const char* name, T& field) {
    auto it = o.find(name);
    if (it != o.end()) Engine::FromJsonValue(*it, field);
}

Item ItemFromJson(const Engine::Json& o) {
    Item item;
    // A value that is no object becomes a default Item instead of an error; FromJsonText then puts
    // its name through the same test as the others.
    if (!o.is_object()) return item;
    Read(o, "itemName", item.itemName);
    Read(o, "categoryId", item.categoryId);
    // Goes through a plain int so that an unknown number cannot become an enum value without a
    // name: 1 gives Ads, 2 gives Premium, and 0, 7 or a missing key give Free.
    int type = 0;
    Read(o, "type", type);
    item.type = type == 1 ? ItemType::Ads : type == 2 ? ItemType::Premium : ItemType::Free;
    Read(o, "isOnline", item.isOnline);
    Read(o, "offset", item.offset);
    Read(o, "backIsImage", item.backIsImage);
    Read(o, "rasterBack", item.rasterBack);
    Read(o, "rasterFront", item.rasterFront);
    Read(o, "backColorStr", item.backColorStr);
    return item;
}

}  // namespace

std::shared_ptr<Collection> Collections::GetCollectionById(int collectionId) const {
    for (const auto& c : collections)
        if (c && c->collectionId == collectionId) return c;
    return nullptr;
}

// The index can be passed to InsertCollection to place a new collection just before this one. The
// -1 for an unknown id makes InsertCollection append.
int Collections::GetCollectionSiblingId(int collectionId) const {
    for (size_t i = 0; i < collections.size(); ++i)
        if (collections[i] && collections[i]->collectionId == collectionId) return static_cast<int>(i);
    return -1;
}

bool Collections::IsComplete(int collectionId) const {
    auto c = GetCollectionById(collectionId);
    // An unknown id counts as zero pictures, as an empty collection does, so both are complete
    // when the completed count is 0 as well. With 12 pictures, 11 completed gives false and 12
    // gives true.
    const int count = c ? static_cast<int>(c->items.size()) : 0;
    return GetCompletedItemsCount(collectionId) == count;
}

int Collections::GetCompletedCollectionsCount() const {
    int n = 0;
    for (const auto& c : collections)
        if (c && IsComplete(c->collectionId)) ++n;
    return n;
}

std::string Collections::GetCollectionName(int collectionId) const {
    auto c = GetCollectionById(collectionId);
    return c ? c->collectionName : std::string();
}

std::shared_ptr<Item> Collections::FindItem(int collectionId, const std::string& itemName) const {
    if (auto c = GetCollectionById(collectionId))
        for (const auto& item : c->items)
            if (item && item->itemName == itemName) return item;
    // The result is not null even when nothing matches: the caller gets a new Item made from the
    // name, which is not added to any collection.
    return std::make_shared<Item>(itemName);
}

bool Collections::GetFreshDailyPic(int& collectionId, std::string& itemName) const {
    // Seeded once and shared by all calls, so successive calls continue one random sequence.
    static std::mt19937 engine{std::random_device{}()};
    const size_t n = collections.size();
    if (n > 0) {
        const size_t start = std::uniform_int_distribution<size_t>(0, n - 1)(engine);
        for (size_t k = 0; k < n; ++k) {
            // The index wraps round, so each collection is tried once whatever the start: with n =
            // 4 and start = 3 the order is 3, 0, 1, 2.
            const auto& c = collections[(start + k) % n];
            // The empty test also keeps m - 1 below from wrapping round to the largest size_t.
            if (!c || c->collectionId == 0 || c->info.type != CollectionType::Regular || c->items.empty()) continue;
            const size_t m = c->items.size();
            const size_t first = std::uniform_int_distribution<size_t>(0, m - 1)(engine);
            for (size_t j = 0; j < m; ++j) {
                const auto& item = c->items[(first + j) % m];
                // When no picture here is free, the outer walk goes on to the next collection, so
                // false means that no eligible collection has a free one.
                if (item && item->type == ItemType::Free) {
                    collectionId = c->collectionId;
                    itemName = item->itemName;
                    return true;
                }
            }
        }
    }
    // Both outputs are overwritten on failure too, so the caller's earlier values do not survive.
    collectionId = -1;
    itemName.clear();
    return false;
}

std::shared_ptr<Collection> Collections::GetFirstUncompletedCollection() const {
    for (const auto& c : collections)
        if (c && !IsComplete(c->collectionId)) return c;
    // The empty test comes first because back() on an empty vector is undefined.
    return collections.empty() ? nullptr : collections.back();
}

void Collections::InsertCollection(std::shared_ptr<Collection> collection, int siblingId) {
    if (siblingId < 0 || siblingId >= static_cast<int>(collections.size()))
        collections.push_back(std::move(collection));
    else
        collections.insert(collections.begin() + siblingId, std::move(collection));
}

std::string Collections::ToJsonText() const {
    Engine::Json root = Engine::Json::object();
    root["apiVersion"] = apiVersion;
    Engine::Json list = Engine::Json::array();
    for (const auto& c : collections) {
        // Null collections, and null pictures below, are skipped, so the lists in the text can be
        // shorter than those in memory.
        if (!c) continue;
        Engine::Json o = Engine::Json::object();
        o["collectionId"] = c->collectionId;
        o["collectionName"] = c->collectionName;
        o["info"] = Engine::ToJsonValue(c->info);
        Engine::Json items = Engine::Json::array();
        for (const auto& item : c->items)
            if (item) items.push_back(ItemJson(*item));
        o["items"] = std::move(items);
        list.push_back(std::move(o));
    }
    root["collections"] = std::move(list);
    return Engine::DumpJson(root);
}

Engine::ParseResult Collections::FromJsonText(std::string_view text) {
    Engine::Json root;
    Engine::ParseResult parsed = Engine::ParseJsonText(text, root);
    if (parsed.status != Engine::ParseStatus::Ok) return parsed;
    if (!root.is_object()) return Engine::ParseResult::Error("a collection catalogue is a JSON object");
    auto list = root.find("collections");
    // A missing or null list is accepted and gives an empty catalogue; another kind of value, such
    // as a number or an object, is refused before anything held is changed.
    if (list != root.end() && !list->is_array() && !list->is_null())
        return Engine::ParseResult::Error("\"collections\" is not a list");

    int version = 0;
    Read(root, "apiVersion", version);
    std::vector<std::shared_ptr<Collection>> read;
    if (list != root.end() && list->is_array()) {
        for (const auto& o : *list) {
            if (!o.is_object()) continue;
            auto c = std::make_shared<Collection>();
            Read(o, "collectionId", c->collectionId);
            Read(o, "collectionName", c->collectionName);
            // Without "info" the collection keeps the defaults of CollectionInfo, which make it
            // Regular.
            if (auto info = o.find("info"); info != o.end()) Engine::FromJsonValue(*info, c->info);
            if (auto items = o.find("items"); items != o.end() && items->is_array()) {
                for (const auto& jo : *items) {
                    Item item = ItemFromJson(jo);
                    // Only the picture is dropped; its collection stays, even if that leaves it
                    // empty.
                    if (!Vindel::Categories::IsSafeName(item.itemName)) {
                        Engine::LogWarning("Collection " + std::to_string(c->collectionId) +
                                           ": a picture left out, its name is not a safe file name");
                        continue;
                    }
                    c->items.push_back(std::make_shared<Item>(std::move(item)));
                }
            }
            read.push_back(std::move(c));
        }
    }
    // The members are assigned only here, after the last error return, which is what keeps the old
    // catalogue when a text is refused. A missing version is stored as 0.
    apiVersion = version;
    collections = std::move(read);
    return Engine::ParseResult::Ok();
}

Engine::FileResult Collections::Save(const std::string& path) const { return Engine::AtomicWrite(path, ToJsonText()); }

Engine::ParseResult Collections::Load(const std::string& path) {
    Engine::FileData data = Engine::ReadFile(path);
    if (!data) {
        // Empty is returned without touching the collections, so a missing file does not clear
        // what is already held.
        if (data.notFound) return Engine::ParseResult::Empty();
        return Engine::ParseResult::Error(data.error);
    }
    Engine::ParseResult r = FromJsonText(*data.bytes);
    // FromJsonText knows only the text, so the path is put in front of its message here.
    if (r.status == Engine::ParseStatus::ParseError) r.error = path + ": " + r.error;
    return r;
}

}  // namespace Tintora::Struct::Korvel
