#pragma once
#include <vector>

#include "app/core/Struct/Vindel/Tags/Tag.hpp"

namespace Tintora::Struct::Vindel::Tags {

// The category list "my_tags.xml" (root "tags").
class Tags {
public:
    std::vector<Tag> tag;

    template <class V>
    void Visit(V& v) {
        v.Elements("tag", tag);
    }
};

}  // namespace Tintora::Struct::Vindel::Tags
