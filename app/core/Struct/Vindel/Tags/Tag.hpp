#pragma once
// One gallery page as the category list "my_tags.xml" gives it.
#include <string>

namespace Tintora::Struct::Vindel::Tags {

class Tag {
public:
    std::string en, ru, es, pt;  // the page title per language
    int categoryId = 0;
    bool main = false;
    std::string title;  // the key title, the element's text

    template <class V>
    void Visit(V& v) {
        v.Attr("en", en);
        v.Attr("ru", ru);
        v.Attr("es", es);
        v.Attr("pt", pt);
        v.Attr("categoryId", categoryId);
        v.Attr("main", main);
        v.Text(title);
    }
};

}  // namespace Tintora::Struct::Vindel::Tags
