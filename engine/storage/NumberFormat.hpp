#pragma once
// Numbers as text in the invariant form, whatever the process locale: files written here read
// back the same on every machine.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Engine {

// Shortest text that reads back as the same value: 0.1f gives "0.1", 3.0f gives "3".
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(int64_t value);

// The double nearest to FormatFloat(value), so that JSON writers print 0.1f as 0.1.
double FloatToShortDouble(float value);

// Strict: the whole text must be a number (no spaces, no '+'); `out` is untouched on failure.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, int64_t& out);

template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)bool ParseInteger(std::string_view text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace Engine
