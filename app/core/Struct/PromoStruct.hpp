#pragma once
// The promo directory's list of promoted apps ("data.json"): {"items": [{"icon", "app"}...]}.
#include <string>
#include <vector>

namespace Tintora::Struct {

struct PromoItem {
    std::string icon;  // the icon's file name within the promo directory
    std::string app;   // the promoted app's store identifier
};

struct PromoStruct {
    std::vector<PromoItem> items;
    // False for the struct made before any answer arrived.
    bool loaded = false;
};

enum class PromoPageType { None = 0, Main = 1, Recommend = 3 };

}  // namespace Tintora::Struct
