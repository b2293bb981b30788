/*
 * Tells two device classes apart by fixed numeric values, 0 and 1.
 */
#pragma once

namespace Tintora::Utils {

enum class PhoneType { Phone = 0, Tablet = 1 };

}  // namespace Tintora::Utils
