#pragma once
#include <array>

#include "engine/storage/XmlSerializer.hpp"

namespace Tintora::Struct {

// Premium opens like Free everywhere.
enum class ItemType { Free = 0, Ads = 1, Premium = 2 };

// Catalogue files name the member.
inline const std::array<Engine::EnumName<ItemType>, 3>& EnumNames(ItemType) {
    static const std::array<Engine::EnumName<ItemType>, 3> names{{
        {ItemType::Free, "Free"},
        {ItemType::Ads, "Ads"},
        {ItemType::Premium, "Premium"},
    }};
    return names;
}

}  // namespace Tintora::Struct
