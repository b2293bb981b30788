/*
 * Builds catalogue pages from two XML texts and answers lookups over the pictures.
 * DeserializationTags must run first: it makes the pages and the title-to-index dictionary by
 * which DeserializationData hands out the pictures. Reading the tags again leaves the pages empty
 * until the data is read again. The same picture objects are shared between structure, allItems
 * and the pages, so a change to one shows in all of them.
 */
#include "app/core/Struct/Vindel/Categories.hpp"

#include <algorithm>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/storage/XmlSerializer.hpp"

namespace Tintora::Struct::Vindel {

namespace {

// Makes a zero byte visible, so a refused name is not cut short where the message is handled as a
// C string.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

}  // namespace

bool Categories::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The length 3 is needed because the literal contains a zero byte; without it the view would
    // end after the backslash and zero bytes would pass.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Two dots in a row are refused anywhere, so a..b fails while cat.v2.png passes.
    return name.find("..") == std::string_view::npos;
}

Engine::ParseResult Categories::DeserializationTags(std::string_view text) {
    Tags::Tags parsed;
    Engine::ParseResult result = Engine::FromXmlString(text, "tags", parsed);
    // Returning before the first assignment keeps the old pages when the text does not parse.
    if (result.status == Engine::ParseStatus::ParseError) return result;
    structureTags = std::move(parsed);
    categories.clear();
    CategoriesDictionary.clear();
    Engine::Log("DeserializationTags: Categories count - " + std::to_string(structureTags.tag.size()));
    for (size_t i = 0; i < structureTags.tag.size(); ++i) {
        const Tags::Tag& tag = structureTags.tag[i];
        auto category = std::make_shared<Category>();
        category->categoryId = tag.categoryId;
        category->categoryTitle = tag.title;
        // The tab number, the dictionary value and the position in categories are the same index;
        // DeserializationData relies on the last two agreeing.
        category->tabId = static_cast<int>(i);
        category->main = tag.main;
        category->isMyGallery = tag.title == "my";
        category->isCommunity = tag.title == "community";
        // emplace keeps the existing entry, so with one title at 2 and 5 the dictionary says 2.
        // The second page is still created, but receives no pictures.
        if (!CategoriesDictionary.emplace(tag.title, static_cast<int>(i)).second)
            Engine::LogWarning("Catalogue page \"" + tag.title + "\" is listed twice; its pictures go to the first");
        categories.push_back(std::move(category));
    }
    return Engine::ParseResult::Ok();
}

Engine::ParseResult Categories::DeserializationData(std::string_view text) {
    Data::Data parsed;
    Engine::ParseResult result = Engine::FromXmlString(text, "data", parsed);
    if (result.status == Engine::ParseStatus::ParseError) return result;

    // Runs before structure is assigned, so a refused picture reaches neither allItems nor a page.
    // remove_if only moves the kept ones forward; the erase below drops the rest.
    auto refused = std::remove_if(parsed.items.begin(), parsed.items.end(), [](const auto& item) {
        if (IsSafeName(item->itemName)) return false;
        Engine::LogWarning("Catalogue picture \"" + Printable(item->itemName) + "\" of category " +
                           std::to_string(item->categoryId) + " left out: its name is not a safe file name");
        return true;
    });
    parsed.items.erase(refused, parsed.items.end());
    structure = std::move(parsed);
    Engine::Log("DeserializationData: Items count - " + std::to_string(structure.items.size()));

    allItems = structure.items;
    // The pages outlive a data read, so without this a second read would add its pictures after
    // the old ones.
    for (auto& category : categories) category->items.clear();
    // Per page: (order on that page, picture), sorted stably once all are in.
    std::vector<std::vector<std::pair<int, std::shared_ptr<Data::XmlItem>>>> pages(categories.size());
    for (const auto& item : allItems) {
        for (const Data::Tag& tag : item->tags.tag) {
            auto page = CategoriesDictionary.find(tag.name);
            // A tag that names no page is ignored; the picture stays in allItems, where FindItem
            // can still reach it.
            if (page == CategoriesDictionary.end()) continue;
            pages[static_cast<size_t>(page->second)].emplace_back(tag.order, item);
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        auto& entries = pages[i];
        // Only the order number is compared, so ties keep catalogue order: A, B, C with orders 2,
        // 1, 2 become B, A, C.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto& items = categories[i]->items;
        items.reserve(entries.size());
        for (auto& entry : entries) items.push_back(std::move(entry.second));
    }
    return Engine::ParseResult::Ok();
}

std::string Categories::GetCollectionName(int collectionId) const {
    for (const auto& category : categories)
        if (category->categoryId == collectionId) return category->categoryTitle;
    return {};
}

std::shared_ptr<Item> Categories::FindItem(int categoryId, const std::string& itemName) const {
    for (const auto& item : allItems)
        if (item->categoryId == categoryId && item->itemName == itemName) return item;
    // As no match gives a new Item made from the name, a null test does not tell the caller that
    // the picture is unknown.
    return std::make_shared<Item>(itemName);
}

bool Categories::GetFreshDailyPic(int& collectionId, std::string& itemName) const {
    std::vector<const Data::XmlItem*> fresh;
    for (const auto& item : structure.items) {
        // Premium pictures stay eligible; only disabled ones and those of type Ads are passed over
        // here.
        if (!item->enabled || item->type == ItemType::Ads) continue;
        if (IsFreeModeItemWasStarted(item->categoryId, item->itemName) ||
            IsByNumbersModeItemWasStarted(item->categoryId, item->itemName))
            continue;
        fresh.push_back(item.get());
    }
    // This return must precede the draw, since fresh.size() - 1 would wrap round for an empty
    // list.
    if (fresh.empty()) {
        collectionId = -10;
        itemName.clear();
        return false;
    }
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, fresh.size() - 1);
    // The draw is over single pictures, so a category with 30 fresh ones is ten times as likely to
    // be chosen as one with 3.
    const Data::XmlItem* chosen = fresh[pick(engine)];
    collectionId = chosen->categoryId;
    itemName = chosen->itemName;
    return true;
}

}  // namespace Tintora::Struct::Vindel
