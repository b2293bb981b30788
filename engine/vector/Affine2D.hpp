#pragma once
// 2-D affine transform in the SVG order: x' = a x + c y + e, y' = b x + d y + f.
#include <cmath>
#include <numbers>

namespace Engine {

struct Affine2D {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine2D Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Affine2D Rotate(double degrees) {
        const double r = degrees * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2D SkewX(double degrees) { return {1, 0, std::tan(degrees * std::numbers::pi / 180.0), 1, 0, 0}; }
    static Affine2D SkewY(double degrees) { return {1, std::tan(degrees * std::numbers::pi / 180.0), 0, 1, 0, 0}; }

    // (this * o)(p) == this(o(p)): `o` applies first.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    double Determinant() const { return a * d - b * c; }
    // How much the transform scales lengths on average (exact for similarity transforms).
    double MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace Engine
