#pragma once
// Where the user is, as a country code; nothing fills it in this build.
#include <string>

namespace Tintora::Utils {

class GeoData {
public:
    std::string countryCode;

    template <class V>
    void Visit(V& v) {
        v("countryCode", countryCode);
    }
};

}  // namespace Tintora::Utils
