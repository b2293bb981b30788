#pragma once
// The picture list "my_data.xml" (root "data"). Pictures are shared: pages, sessions and
// downloads keep them alive after the catalogue is replaced.
#include <memory>
#include <type_traits>
#include <vector>

#include "app/core/Struct/Vindel/Data/XmlItem.hpp"
#include "engine/storage/XmlSerializer.hpp"

namespace Tintora::Struct::Vindel::Data {

class Data {
public:
    std::vector<std::shared_ptr<XmlItem>> items;

    template <class V>
    void Visit(V& v) {
        if constexpr (std::is_same_v<V, Engine::XmlReader>) {
            std::vector<XmlItem> read;
            v.Elements("picture", read);
            items.clear();
            items.reserve(read.size());
            for (auto& item : read) items.push_back(std::make_shared<XmlItem>(std::move(item)));
        } else {
            std::vector<XmlItem> written;
            written.reserve(items.size());
            for (const auto& item : items)
                if (item) written.push_back(*item);
            v.Elements("picture", written);
        }
    }
};

}  // namespace Tintora::Struct::Vindel::Data
