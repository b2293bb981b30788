#pragma once
// A picture as the picture list "my_data.xml" gives it.
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Vindel/Data/Tags.hpp"

namespace Tintora::Struct::Vindel::Data {

class XmlItem : public Struct::Item {
public:
    bool isNew = false;
    bool special = false;
    Data::Tags tags;

    using Item::Item;

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
        v.Attr("new", isNew);
        v.Attr("special", special);
        v.Element("tags", tags);
    }
};

}  // namespace Tintora::Struct::Vindel::Data
