/*
 * Holds the longer rotation and matrix calculations behind the value types. Euler angles in
 * degrees become a quaternion, TRS turns that into a matrix with position and scale, and the
 * Multiply methods carry points and directions through it. The results are new values and there is
 * no shared state. The rotation formulas expect unit quaternions, which Euler() yields up to float
 * rounding; none of them normalises its input.
 */
#include "engine/core/Math.hpp"

namespace Engine {

// Builds one quaternion per axis from half the angle and multiplies them. Euler(0, 90, 0) uses h =
// 45 degrees and gives about (0, 0.707, 0, 0.707).
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    auto axis = [](float deg, float ax, float ay, float az) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    // Rotation order z, x, y: q = qy * qx * qz.
    return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the z-x-y order.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, and asin would then return NaN.
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x near 90 or -90 degrees (beyond about 89.2) the y and z turns share one axis and
        // can't be told apart. The whole turn is given to y and z is set to 0, so the angles may
        // differ from those passed to Euler() while the rotation stays nearly the same.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    // Brings angles into the 0 to 360 range: fmod keeps the sign, so -90 stays -90 and then
    // becomes 270.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

// Rotates v without building a matrix; this equals q * v * inverse(q) for a unit quaternion. A 90
// degree turn about z on (1, 0, 0) gives t = (0, 1.414, 0), then (1, 0, 0) + (0, 1, 0) + (-1, 0,
// 0) = (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

// Scales first, then rotates, then translates. Each scale factor multiplies a whole column of the
// rotation, which is why s.x appears in all of column 0. The bottom row keeps its identity values.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(1, 0) = (2 * (xy + wz)) * s.x;
    r.At(2, 0) = (2 * (xz - wy)) * s.x;
    r.At(0, 1) = (2 * (xy - wz)) * s.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(2, 1) = (2 * (yz + wx)) * s.y;
    r.At(0, 2) = (2 * (xz + wy)) * s.z;
    r.At(1, 2) = (2 * (yz - wx)) * s.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Maps the box to -1..1 on each axis. With l = 0 and rt = 800, x = 800 gives 2 - 1 = 1. The view
// looks down negative z, so z = -n maps to -1 and z = -f to 1. Opposite bounds must differ, or the
// divisions break down.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.At(0, 0) = 2.0f / (rt - l);
    r.At(1, 1) = 2.0f / (t - b);
    r.At(2, 2) = -2.0f / (f - n);
    r.At(0, 3) = -(rt + l) / (rt - l);
    r.At(1, 3) = -(t + b) / (t - b);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// The product applies o first and this matrix second, so a parent's matrix goes on the left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Affine matrices give w = 1 and skip the division; w = 0 has no finite point, so the
    // undivided values are returned.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out column 3, so directions and offsets are scaled and rotated but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    // Holds the transposed cofactors, which become the inverse once divided by the determinant.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Row 0 of the cofactor result times column 0 of the input gives the determinant, so no
    // further minors are needed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A singular matrix, such as a TRS with one scale of 0, yields identity. Only an exact 0 is
    // caught; a tiny determinant still gives very large entries.
    if (det == 0.0f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

}  // namespace Engine
