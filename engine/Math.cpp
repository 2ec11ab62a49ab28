/*
 * Converts between angles, quaternions and 4x4 matrices, and applies those matrices to points and
 * directions. Matrices are stored column by column, with the translation in entries 12 to 14, and
 * a product applies its right-hand factor first. Euler and EulerAngles share one rotation order
 * and must change together, or angles would not survive the round trip. Trs, the two Multiply
 * methods and AffineInverse rely on the same storage layout.
 */
#include "platform/Math.h"

#include <algorithm>

namespace sl {

namespace {

float Wrap360(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below. A tiny negative
    // angle can round up to exactly 360 when 360 is added, which the last line turns into 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f || wrapped == 0.0f ? 0.0f : wrapped;  // no -0 either
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 unit = axis.Normalized();
    // An axis without length has no direction to turn about, so the angle is ignored.
    if (unit == Vec3{}) return {};
    const float half = degrees * kDegToRad * 0.5f;
    const Vec3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees)
{
    // The roll about z acts first, then the pitch about x, then the yaw about y.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const
{
    // Entries of the rotation matrix that the z-x-y order leaves readable.
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);

    // atan2 keeps the pitch exact near straight up and down, where asin loses digits.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // The cosine is a square root and never negative, so the pitch stays within -90 to 90 before
    // wrapping; -30 comes out as 330.
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (cosPitch > 1e-5f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; all of it goes to yaw.
        yaw = std::atan2(-m20, m00);
    }
    return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

float AngleBetween(Quat a, Quat b)
{
    const Quat d = a.Inverse() * b;
    const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A quaternion and its negative are the same rotation, so the absolute value of w picks the
    // shorter way and the result lies in 0 to 180. A turn of 270 degrees gives 90.
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * kRadToDeg;
}

Mat4 Mat4::Trs(Vec3 t, Quat q, Vec3 s)
{
    // Each column is where a scaled unit axis lands after the rotation, so scaling comes first,
    // then rotation, then translation.
    const Vec3 x = q * Vec3{s.x, 0, 0};
    const Vec3 y = q * Vec3{0, s.y, 0};
    const Vec3 z = q * Vec3{0, 0, s.z};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const
{
    // The translation is left out, because a direction does not depend on where it starts.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::AffineInverse() const
{
    // The 3x3 part by cofactors; a flattened (zero-scale) matrix gives zero rather than infinities.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float co00 = e * i - f * h, co01 = c * h - b * i, co02 = b * f - c * e;
    const float co10 = f * g - d * i, co11 = a * i - c * g, co12 = c * d - a * f;
    const float co20 = d * h - e * g, co21 = b * g - a * h, co22 = a * e - b * d;
    const float det = a * co00 + b * co10 + c * co20;
    // With a zero determinant the translation below becomes zero as well, so every point maps to
    // the origin.
    const float inv = det != 0.0f ? 1.0f / det : 0.0f;
    Mat4 r;
    r.m[0] = co00 * inv, r.m[4] = co01 * inv, r.m[8] = co02 * inv;
    r.m[1] = co10 * inv, r.m[5] = co11 * inv, r.m[9] = co12 * inv;
    r.m[2] = co20 * inv, r.m[6] = co21 * inv, r.m[10] = co22 * inv;
    // From p = A q + t follows q = A^-1 p - A^-1 t, so the inverted 3x3 part must be filled in
    // before it is applied to the translation.
    const Vec3 t = r.MultiplyVector(Translation());
    r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z;
    return r;
}

}  // namespace sl
