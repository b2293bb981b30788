#pragma once
// Reads SVG path data ("d") into a PathFlattener.
#include <string>
#include <string_view>

#include "engine/vector/PathFlattener.hpp"

namespace Engine {

class SvgPathParser {
public:
    // Every command absolute and relative, with implicit repeats. Like a browser, draws up to
    // the first error; the result is empty when the data is fine, else what is wrong and where.
    static std::string Parse(std::string_view d, PathFlattener& out);
};

}  // namespace Engine
