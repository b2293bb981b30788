#pragma once
// A collection's display name in the four catalogue languages.
#include <string>

namespace Tintora::Struct {

struct LocalizedName {
    std::string ruName;
    std::string enName;
    std::string esName;
    std::string ptName;

    template <class V>
    void Visit(V& v) {
        v("ruName", ruName);
        v("enName", enName);
        v("esName", esName);
        v("ptName", ptName);
    }
};

}  // namespace Tintora::Struct
