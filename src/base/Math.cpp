// Written out term by term so each product is evaluated in the stated order.
#include "base/Math.h"

#include <cmath>

// Builds the model, view and projection matrices by plain column arithmetic. translate and rotate
// multiply on the right of m, so their transform acts on a vertex before whatever m already holds;
// perspective and lookAt instead start from a zero and an identity matrix and fill in entries.
// Indices are column first, then row.
Mat4 translate(const Mat4& m, const Vec3& v) {
    Mat4 r = m;
    r[3] = m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3];
    return r;
}

Mat4 rotate(const Mat4& m, float angle, const Vec3& axis) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The axis may have any length but zero, which would divide by zero.
    const Vec3 n = axis / std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const float k = 1.0f - c;
    const Vec3 r0(c + k * n.x * n.x, k * n.x * n.y + s * n.z, k * n.x * n.z - s * n.y);
    const Vec3 r1(k * n.y * n.x - s * n.z, c + k * n.y * n.y, k * n.y * n.z + s * n.x);
    const Vec3 r2(k * n.z * n.x + s * n.y, k * n.z * n.y - s * n.x, c + k * n.z * n.z);
    Mat4 r;
    r[0] = m[0] * r0.x + m[1] * r0.y + m[2] * r0.z;
    r[1] = m[0] * r1.x + m[1] * r1.y + m[2] * r1.z;
    r[2] = m[0] * r2.x + m[1] * r2.y + m[2] * r2.z;
    r[3] = m[3];
    return r;
}

Mat4 perspective(float fovy, float aspect, float near, float far) {
    const float t = std::tan(fovy / 2.0f);
    Mat4 r(0.0f);
    r[0][0] = 1.0f / (aspect * t);
    r[1][1] = 1.0f / t;
    // With near 1 and far 3 this is -2 and r[3][2] is -3: z = -1 gives (2 - 3) / 1 = -1, z = -3
    // gives (6 - 3) / 3 = 1.
    r[2][2] = -(far + near) / (far - near);
    r[2][3] = -1.0f;
    r[3][2] = -(2.0f * far * near) / (far - near);
    return r;
}

namespace {
Vec3 normalise(const Vec3& v) {
    return v / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up) {
    const Vec3 f = normalise(center - eye);
    const Vec3 s = normalise(cross(f, up));
    // s and f are perpendicular unit vectors, so u already has length 1.
    const Vec3 u = cross(s, f);
    Mat4 r(1.0f);
    r[0][0] = s.x;  r[1][0] = s.y;  r[2][0] = s.z;
    r[0][1] = u.x;  r[1][1] = u.y;  r[2][1] = u.z;
    r[0][2] = -f.x; r[1][2] = -f.y; r[2][2] = -f.z;
    r[3][0] = -dot(s, eye);
    r[3][1] = -dot(u, eye);
    r[3][2] = dot(f, eye);
    return r;
}
