/*
 * Carries out the longer quaternion and matrix operations under one convention: column vectors, so
 * the right-hand factor of a product acts first. Euler composes its angles in the order z, x, y,
 * and EulerAngles takes them apart by reading elements of the same rotation matrix that TRS writes
 * out. TRS and the vector rotation don't normalize their quaternion, so callers must pass a unit
 * one.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 d)
{
    // Uses half angles because q v q* applies the quaternion twice: 90 degrees about y gives y = w
    // = 0.7071.
    auto axis = [](float deg, float ax, float ay, float az) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    // z first, then x, then y: q = qy * qx * qz.
    return axis(d.y, 0, 1, 0) * axis(d.x, 1, 0, 0) * axis(d.z, 0, 0, 1);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 a)
{
    Vector3 n = a.Normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const
{
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-9f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = q v q*, expanded.
    Vector3 u{x, y, z};
    // For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w is (1, 0, 0), the last
    // cross product is (0, 0, -1), and the sum is (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // q and -q are the same rotation, so the sign is dropped, which keeps the result within 0 to
    // 180.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot past 1, where acos returns NaN.
    dot = std::min(dot, 1.0f);
    return 2.0f * std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const
{
    // Rotation matrix of R = Ry * Rx * Rz; x = asin(-m12).
    Quaternion q = Normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float ex, ey, ez;
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        // m02 and m22 are sin y and cos y, each times cos x, which is positive here and cancels in
        // atan2.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put everything in y.
        ey = std::atan2(-(2 * (q.x * q.z - q.w * q.y)), m00);
        // Only y - z (at x = 90) or y + z (at x = -90) is still determined, and ey holds it.
        ez = 0;
        (void)m01;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Adding 360 to a tiny negative such as -1e-5 rounds to 360 itself, which the range
        // excludes.
        if (deg >= 360.0f - 1e-4f) deg = 0;
        return deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& r, Vector3 s)
{
    Quaternion q = r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 M;
    // Each rotation column is multiplied by one scale component, so scale acts first, then
    // rotation, then translation.
    M.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    M.m[0][1] = (2 * (xy - wz)) * s.y;
    M.m[0][2] = (2 * (xz + wy)) * s.z;
    M.m[1][0] = (2 * (xy + wz)) * s.x;
    M.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    M.m[1][2] = (2 * (yz - wx)) * s.z;
    M.m[2][0] = (2 * (xz - wy)) * s.x;
    M.m[2][1] = (2 * (yz + wx)) * s.y;
    M.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    M.m[0][3] = t.x;
    M.m[1][3] = t.y;
    M.m[2][3] = t.z;
    return M;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const
{
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // For a TRS matrix det is the product of the scales, so a uniform scale under about 1e-4
    // already counts as singular.
    if (std::fabs(det) < 1e-12f) return Identity();
    float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    // p = A^-1 * (p' - t), so the new translation is -(A^-1 * t): scale 2 with t.x = 4 gives -2.
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j]) return false;
    return true;
}

}  // namespace engine
