#pragma once
// A collection's kind, gradient colours and names.
#include <optional>
#include <string>

#include "app/core/Struct/Korvel/CollectionType.hpp"
#include "app/core/Struct/Korvel/TemporaryCollectionInfo.hpp"
#include "app/core/Struct/LocalizedName.hpp"

namespace Tintora::Struct::Korvel {

class CollectionInfo {
public:
    CollectionType type = CollectionType::Regular;
    TemporaryCollectionInfo tempInfo;
    std::string leftColorStr;
    std::string rightColorStr;
    LocalizedName localizedNames;

    // Parsed once; a text that is no colour gives opaque white.
    Engine::Color32 FromColor() const;
    Engine::Color32 ToColor() const;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("tempInfo", tempInfo);
        v("leftColorStr", leftColorStr);
        v("rightColorStr", rightColorStr);
        v("localizedNames", localizedNames);
    }

private:
    mutable std::optional<Engine::Color32> _fromColor, _toColor;
};

}  // namespace Tintora::Struct::Korvel
