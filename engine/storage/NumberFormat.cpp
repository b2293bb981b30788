/*
 * Converts numbers with std::to_chars and std::from_chars, which ignore the process locale; the
 * parsers assign their result only after the entire text has matched.
 */
#include "engine/storage/NumberFormat.hpp"

namespace Engine {
namespace {
template <class T>
std::string Format(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

template <class T>
bool ParseReal(std::string_view text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "1.5x".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}
}  // namespace

std::string FormatFloat(float value) { return Format(value); }
std::string FormatDouble(double value) { return Format(value); }
std::string FormatInt(int64_t value) { return Format(value); }

// Widening 0.1f directly gives 0.10000000149..., while going through the text "0.1" gives the
// double 0.1. If formatting fails, the plainly widened value is returned.
double FloatToShortDouble(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }
bool ParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }
bool ParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }

}  // namespace Engine
