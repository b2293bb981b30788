/*
 * Provides the scalar helpers and plain value types used for positions, rotations, colours and
 * areas. The types hold their data directly, are passed around by copy and start from usable
 * defaults: zero vectors, identity rotation and matrix, opaque black. The interpolating helpers
 * share Clamp01, so a t outside 0..1 stops at an end unless the unclamped form is called. Equality
 * on these types compares components exactly; Approximately is the tolerant test, for single
 * floats.
 */
#pragma once
// Small value types shared by every module: vectors, quaternion, matrix, colours, rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, not the gap between 1 and the next float, so it is no use by itself
// as a rounding tolerance.
inline constexpr float Epsilon = 1.401298e-45f;
// NaN fails both comparisons and comes back unchanged. lo must not exceed hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends return
// 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: around 1000 it is 0.001. Against 0 it shrinks
    // with the other value, so 0 and 1e-10 are not approximately equal. The Epsilon term lets two
    // zeros pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Rounds half to even, as the engine the design was written for does.
inline float Round(float v) { return std::nearbyint(v); }
// Under the default rounding mode 1.5 and 2.5 both give 2. As with the two conversions below, the
// result must fit an int, since the cast is undefined otherwise.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The floor comes before the cast because a cast alone cuts towards zero: -0.5 must give -1, not
// 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: from 9 towards 10 with a step of 3 the
    // result is 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
// Floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
// just outside the range. length must be above 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length into a triangle wave. PingPong(5, 3) repeats over 6, stays
// 5, and gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance when only the order matters.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less return zero instead of a division by almost nothing, so
    // callers can't assume the result has length 1.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0. The way back
    // is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Same cutoff as in Vector2: very short input gives the zero vector.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross of x and y is z, and swapping the arguments flips the sign. Parallel
    // vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // w = 1 makes the default the identity; with w = 0 every product with it would collapse to
    // zero.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Degrees, applied z, then x, then y, as the engine the design was written for does.
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const;
    // Combines two rotations, with q applied first and this one second. Swapping them generally
    // gives a different rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    // Negating the vector part is the true inverse only at unit length; nothing here divides by
    // the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // A quaternion and its negation describe the same rotation but compare as different.
    constexpr bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 matrix (m[column*4+row]), as OpenGL takes it.
struct Matrix4x4 {
    // The initialiser is the identity, so functions that build a matrix set only the cells that
    // differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Takes row first although storage runs by column: At(1, 3), the y translation, is m[3 * 4 +
    // 1] = m[13]. Indices are not checked.
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
};

// Each colour type converts to the other, so the converting constructors are defined further down,
// once both types are complete.
struct Color32;

// Linear floats 0..1. Conversion to bytes uses one rounding rule everywhere (see Color32).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(const Color32& c);  // NOLINT: implicit like the engine the design was written for
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha along with the colour channels. The arithmetic doesn't clamp, so values may
    // leave 0..1 until they are converted to Color32.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c);  // NOLINT: implicit like the engine the design was written for
    constexpr bool operator==(const Color32&) const = default;
    constexpr uint32_t PackRGBA() const {
        // Red ends up in the highest byte: (0x11, 0x22, 0x33, 0x44) packs to 0x11223344. Widening
        // before the shift keeps r << 24 out of signed int.
        return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
    }
};

// The one float->byte rule: clamp to 0..1, scale by 255, round half to even.
inline uint8_t ColorFloatToByte(float v) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)); }
// Byte to float and back returns the same byte, since the small division error rounds away.
inline float ColorByteToFloat(uint8_t v) { return static_cast<float>(v) / 255.0f; }

inline Color::Color(const Color32& c)
    : r(ColorByteToFloat(c.r)), g(ColorByteToFloat(c.g)), b(ColorByteToFloat(c.b)), a(ColorByteToFloat(c.a)) {}
// Loses precision: 0.5 scales to 127.5 and becomes 128, which reads back as about 0.502.
inline Color32::Color32(const Color& c)
    : r(ColorFloatToByte(c.r)), g(ColorFloatToByte(c.g)), b(ColorFloatToByte(c.b)), a(ColorFloatToByte(c.a)) {}

struct Rect {
    // Stores the minimum corner and a size, so changing x or y moves the whole rectangle and the
    // maximum edges follow.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rectangles belongs to just one. Zero or negative sizes contain nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that touching is not overlapping: a rectangle starting at x = 10
        // doesn't overlap one spanning 0 to 10.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Expects ordered bounds; reversed ones are not swapped and give a negative size.
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
