/*
 * Holds the pages one picture belongs to, read and written as repeated "tag" elements.
 */
#pragma once
#include <vector>

#include "app/core/Struct/Vindel/Data/Tag.hpp"

namespace Tintora::Struct::Vindel::Data {

class Tags {
public:
    std::vector<Tag> tag;

    template <class V>
    void Visit(V& v) {
        v.Elements("tag", tag);
    }
};

}  // namespace Tintora::Struct::Vindel::Data
