#pragma once

#include <cmath>

namespace sl {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }

    float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const
    {
        const float len = Length();
        return len > 0.0f ? *this * (1.0f / len) : Vec3{};
    }
};

// A rotation. Axes: x right, y up, z forward; a positive turn about y takes
// forward (+z) toward +x, a positive turn about x tips forward down.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    friend Quat operator*(Quat a, Quat b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v)
    {
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = u.Cross(v) * 2.0f;
        return v + t * q.w + u.Cross(t);
    }
    friend bool operator==(Quat, Quat) = default;

    Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat Normalized() const
    {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        return len > 0.0f ? Quat{x / len, y / len, z / len, w / len} : Quat{};
    }
    float Dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    // A turn of `degrees` about `axis` (any length but zero; a zero axis gives no turn).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
    static Quat Euler(Vec3 degrees);
    // Back to Euler degrees, each in [0, 360).
    Vec3 EulerAngles() const;
};

// The smallest angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);

// A 4x4 matrix for points in column form, stored column by column (m[column * 4 + row]).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Trs(Vec3 translation, Quat rotation, Vec3 scale);
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;  // no translation
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    // Inverse of an affine matrix (rotation, scale, shear and translation).
    Mat4 AffineInverse() const;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color, Color) = default;
};

// Forward direction (+z at yaw 0) for a rotation given as Euler angles in degrees.
inline Vec3 ForwardFromEuler(Vec3 eulerDegrees) { return Quat::Euler(eulerDegrees) * Vec3{0.0f, 0.0f, 1.0f}; }

}  // namespace sl
