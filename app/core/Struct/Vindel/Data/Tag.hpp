#pragma once
// A page a picture belongs to, and its place on that page.
#include <string>

namespace Tintora::Struct::Vindel::Data {

class Tag {
public:
    std::string name;  // the page's key title
    int order = 0;

    Tag() = default;
    Tag(std::string categoryName, int orderId) : name(std::move(categoryName)), order(orderId) {}

    template <class V>
    void Visit(V& v) {
        v.Attr("name", name);
        v.Attr("order", order);
    }
};

}  // namespace Tintora::Struct::Vindel::Data
