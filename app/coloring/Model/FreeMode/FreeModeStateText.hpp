#pragma once
// The state file's text, written and read directly for speed: a long session holds tens of
// thousands of taps and actions, too slow to go through a JSON document. The writer gives
// exactly the JSON serializer's text of the record (compact, keys in field order, floats in
// their short form); the reader takes that exact form only and says no to anything else, which
// the caller then reads through the serializer.
#include <string>
#include <string_view>

#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"

namespace Tintora::Coloring {

class FreeModeStateText {
public:
    static std::string Write(const FreeModePreservationData& data);
    // False, with `data` in an unspecified state, unless the text is exactly what Write makes
    // of some record.
    static bool Read(std::string_view text, FreeModePreservationData& data);
    // A float as the serializer prints it.
    static void AppendFloat(std::string& out, float value);
};

}  // namespace Tintora::Coloring
