/*
 * Holds what the catalogue states about a picture together with a few flags for the running
 * program. Visit ties the stated fields to XML attributes, and backColor turns the colour text
 * into a value on demand. The run-time flags are not visited, so they start false in each newly
 * built item.
 */
#pragma once
// One picture of the catalogue.
#include <string>

#include "app/core/Struct/ItemType.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Struct {

class Item {
public:
    std::string itemName;
    int categoryId = 0;
    ItemType type = ItemType::Free;
    bool isOnline = false;
    float offset = 0.0f;
    bool backIsImage = false;
    bool rasterBack = false;
    bool rasterFront = false;
    std::string backColorStr;
    // Run time only.
    bool enabled = false;
    bool isDownloading = false;
    bool wasDownloaded = false;

    Item() = default;
    explicit Item(std::string name) : itemName(std::move(name)) {}
    // Virtual so that a derived picture can be deleted through an Item pointer.
    virtual ~Item() = default;

    // backColorStr as an HTML colour; opaque black when it is none.
    Engine::Color32 backColor() const;

    // The attribute names belong to the catalogue format and often differ from the members, as
    // "back" does from backIsImage; renaming a member must leave them as they are.
    template <class V>
    void Visit(V& v) {
        v.Attr("name", itemName);
        v.Attr("category", categoryId);
        v.Attr("type", type);
        v.Attr("online", isOnline);
        v.Attr("offset", offset);
        v.Attr("back", backIsImage);
        v.Attr("raster_back", rasterBack);
        v.Attr("raster_front", rasterFront);
        v.Attr("color32", backColorStr);
    }
};

}  // namespace Tintora::Struct
