#pragma once
// Parsers for SVG attribute values: numbers, lengths, colours, transforms, style declarations.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/vector/Affine2D.hpp"

namespace Engine::SvgValues {

// Skips white space and at most one comma.
void SkipSeparators(std::string_view s, size_t& pos);
// An SVG number ("1", "-.5", "1e-3"; "1.5.5" reads as 1.5 then .5). False, pos unchanged, when
// none starts at pos.
bool ReadNumber(std::string_view s, size_t& pos, double& value);
// An arc flag: a single '0' or '1' (separators may be missing after it).
bool ReadFlag(std::string_view s, size_t& pos, bool& value);
// All numbers of a list ("points", "viewBox"). False when something else is in it.
bool ReadNumberList(std::string_view s, std::vector<double>& values);

// Length in user units. `percentBase` is what 100% means for this attribute.
std::optional<double> ParseLength(std::string_view s, double percentBase);
bool IsPercentage(std::string_view s);

// "#rgb", "#rrggbb", "rgb(...)", "rgba(...)", a CSS colour name or "transparent".
std::optional<Color32> ParseColor(std::string_view s);

// A transform list; nullopt when it is malformed.
std::optional<Affine2D> ParseTransform(std::string_view s);

// "name: value; ..." pairs of a style attribute, names lower case, values trimmed.
std::vector<std::pair<std::string, std::string>> ParseStyle(std::string_view s);

std::string_view Trim(std::string_view s);

}  // namespace Engine::SvgValues
