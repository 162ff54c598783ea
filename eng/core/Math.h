/*
 * Defines small value types for vectors, rotations, matrices, rectangles and colours. Simple
 * component-wise work is inline here, while the longer rotation and matrix algorithms are only
 * declared. Quaternions and matrices share one convention, in which the right operand acts first.
 * Default construction gives zero vectors, identity rotations and matrices, empty rectangles and
 * opaque black. Equality is exact per component, with no tolerance for rounding.
 */
#pragma once

#include <cmath>

namespace eng {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    Vector2 operator-() const { return { -x, -y }; }
    Vector2 operator*(float s) const { return { x * s, y * s }; }
    Vector2 operator/(float s) const { return { x / s, y / s }; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from 1 to 3, a t of 2 gives 5.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    Vector3 operator-() const { return { -x, -y, -z }; }
    Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    Vector3 operator/(float s) const { return { x / s, y / s, z / s }; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const
    {
        float m = Magnitude();
        // A very short vector has no reliable direction, so it becomes zero; callers that need
        // unit length must allow for that.
        return m > 1e-5f ? *this / m : Vector3 {};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Order matters: x cross y is +z, y cross x is -z.
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 One() { return { 1.0f, 1.0f, 1.0f }; }
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Vector4&) const = default;
};

/// A rotation; composes right to left like the matrices (a * b applies b first).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w = 1 a value-initialised quaternion is the identity, which Identity, Inverse and
    // Normalize rely on when they return {}.
    float w = 1.0f;

    // Compares components, so q and -q differ here although they describe the same rotation.
    bool operator==(const Quaternion&) const = default;
    Quaternion operator*(Quaternion o) const
    {
        return { w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z };
    }
    Vector3 operator*(Vector3 v) const;

    static Quaternion Identity() { return {}; }
    /// Degrees about z, then x, then y (z is applied first).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    Vector3 EulerAngles() const; ///< Degrees in [0, 360), inverse of Euler.
};

/// Column-major 4x4 matrix: m[column][row], points are columns (M * p).
struct Matrix4x4 {
    // Each inner brace is a column, so translation lies in m[3][0] to m[3][2], not at the end of
    // each brace.
    float m[4][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };

    bool operator==(const Matrix4x4&) const = default;
    // Takes the usual row-first order and swaps it for storage: Get(0, 3) reads m[3][0], the x
    // translation.
    float Get(int row, int column) const { return m[column][row]; }
    void Set(int row, int column, float value) { m[column][row] = value; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const; ///< With the projective divide.
    // Drops the resulting w, which is right for matrices whose bottom row is 0, 0, 0, 1, such as
    // those from TRS.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Uses w = 0, so translation has no effect while rotation and scale do.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const; ///< The identity for a singular matrix.

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    // Half-open: x = 0 with width = 10 takes in 0 but not 10, so a point on the shared edge of two
    // adjacent rectangles belongs to only one. A zero or negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const
    {
        // Strict comparisons: rectangles that only touch do not overlap. One of zero size strictly
        // inside another does, though it contains no point.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

/// RGBA in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    // Scales alpha with the rest and clamps nothing, so a factor above 1 can leave the 0..1 range.
    Color operator*(float s) const { return { r * s, g * s, b * s, a * s }; }
    static Color Lerp(Color p, Color q, float t)
    {
        return { p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t };
    }
    static Color White() { return { 1, 1, 1, 1 }; }
    static Color Black() { return { 0, 0, 0, 1 }; }
    static Color Clear() { return { 0, 0, 0, 0 }; }
};

} // namespace eng
