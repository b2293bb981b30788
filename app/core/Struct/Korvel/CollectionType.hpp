#pragma once

namespace Tintora::Struct::Korvel {

// 1 is not used.
enum class CollectionType { Regular = 0, Temporary = 2 };

}  // namespace Tintora::Struct::Korvel
