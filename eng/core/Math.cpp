/*
 * Carries out the rotation and matrix arithmetic behind the header's types. Euler builds a
 * quaternion from three AngleAxis turns, TRS makes matrix columns by rotating the scaled axes, and
 * the point and vector methods go through the Vector4 product with a w of 1 or 0. Angles enter and
 * leave in degrees and are radians only around the trigonometric calls. A zero quaternion or a
 * singular matrix yields the identity instead of a division by zero.
 */
#include "eng/core/Math.h"

#include <numbers>
#include <utility>

namespace eng {

namespace {
constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;
constexpr float RADIANS_TO_DEGREES = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and the added
// turn makes it 270.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float, which must read as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q { x, y, z };
    // Holds for unit quaternions. A quarter turn about z (z = w = 0.7071) on (1, 0, 0) gives t =
    // (0, 1.414, 0); t * w is (0, 1, 0) and the last cross product (-1, 0, 0), so the sum is (0,
    // 1, 0).
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    Quaternion about_x = AngleAxis(degrees.x, { 1, 0, 0 });
    Quaternion about_y = AngleAxis(degrees.y, { 0, 1, 0 });
    Quaternion about_z = AngleAxis(degrees.z, { 0, 0, 1 });
    return about_y * about_x * about_z;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 unit = axis.Normalized();
    float half = degrees * DEGREES_TO_RADIANS * 0.5f;
    float s = std::sin(half);
    return { unit.x * s, unit.y * s, unit.z * s, std::cos(half) };
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (norm <= 0.0f) return {};
    // Dividing by the squared length also inverts non-unit input: w = 2 alone gives 2 / 4 = 0.5.
    return { -q.x / norm, -q.y / norm, -q.z / norm, q.w / norm };
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length <= 1e-6f) return {};
    return { q.x / length, q.y / length, q.z / length, q.w / length };
}

Vector3 Quaternion::EulerAngles() const
{
    // Rotation matrix entries of y * x * z, solved for the three angles.
    Quaternion q = Normalize(*this);
    float sin_x = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sin_x = sin_x > 1.0f ? 1.0f : (sin_x < -1.0f ? -1.0f : sin_x);
    float angle_x = std::asin(sin_x);
    float angle_y;
    float angle_z;
    // Once x is within about 0.8 degrees of 90 or -90, y and z turn about nearly the same axis and
    // only their combination can be recovered: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sin_x) < 0.9999f) {
        angle_y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        angle_z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold z into y.
        angle_y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        angle_z = 0.0f;
    }
    return { WrapDegrees(angle_x * RADIANS_TO_DEGREES), WrapDegrees(angle_y * RADIANS_TO_DEGREES),
        WrapDegrees(angle_z * RADIANS_TO_DEGREES) };
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k][row] * o.m[column][k];
            result.m[column][row] = sum;
        }
    return result;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    float in[4] = { v.x, v.y, v.z, v.w };
    float out[4] = { 0, 0, 0, 0 };
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            out[row] += m[k][row] * in[k];
    return { out[0], out[1], out[2], out[3] };
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector4 r = *this * Vector4 { p.x, p.y, p.z, 1.0f };
    if (r.w == 0.0f) return { r.x, r.y, r.z };
    return { r.x / r.w, r.y / r.w, r.z / r.w };
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    Vector4 r = *this * Vector4 { p.x, p.y, p.z, 1.0f };
    return { r.x, r.y, r.z };
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    Vector4 r = *this * Vector4 { v.x, v.y, v.z, 0.0f };
    return { r.x, r.y, r.z };
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Gauss-Jordan elimination with partial pivoting on [A | I].
    float a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            a[row][column] = Get(row, column);
            a[row][column + 4] = row == column ? 1.0f : 0.0f;
        }
    for (int pivot = 0; pivot < 4; ++pivot) {
        int best = pivot;
        // Taking the largest entry as pivot limits rounding error and copes with a zero on the
        // diagonal, as in a quarter turn about z.
        for (int row = pivot + 1; row < 4; ++row)
            if (std::fabs(a[row][pivot]) > std::fabs(a[best][pivot])) best = row;
        if (std::fabs(a[best][pivot]) < 1e-12f) return Identity();
        if (best != pivot)
            for (int column = 0; column < 8; ++column)
                std::swap(a[pivot][column], a[best][column]);
        float scale = 1.0f / a[pivot][pivot];
        for (int column = 0; column < 8; ++column)
            a[pivot][column] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == pivot) continue;
            // Copied first, because the loop overwrites a[row][pivot] while later columns still
            // need the old value.
            float factor = a[row][pivot];
            for (int column = 0; column < 8; ++column)
                a[row][column] -= factor * a[pivot][column];
        }
    }
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.Set(row, column, a[row][column + 4]);
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Each rotated, scaled axis is one column: scale.x = 2 with a quarter turn about z makes
    // column 0 (0, 2, 0). The bottom row keeps the default 0, 0, 0, 1.
    Vector3 x_axis = rotation * Vector3 { scale.x, 0, 0 };
    Vector3 y_axis = rotation * Vector3 { 0, scale.y, 0 };
    Vector3 z_axis = rotation * Vector3 { 0, 0, scale.z };
    Matrix4x4 result;
    result.m[0][0] = x_axis.x;
    result.m[0][1] = x_axis.y;
    result.m[0][2] = x_axis.z;
    result.m[1][0] = y_axis.x;
    result.m[1][1] = y_axis.y;
    result.m[1][2] = y_axis.z;
    result.m[2][0] = z_axis.x;
    result.m[2][1] = z_axis.y;
    result.m[2][2] = z_axis.z;
    result.m[3][0] = position.x;
    result.m[3][1] = position.y;
    result.m[3][2] = position.z;
    return result;
}

} // namespace eng
