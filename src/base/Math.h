// Vectors, matrices and the camera transforms every scene draws with.
// Column-major Mat4 (column c, row r is float 4c + r), passed to GL as is.
#pragma once

#include <glm/glm.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

// pi/180 as a float: angles kept in degrees are converted at the point of use.
inline constexpr float kDegToRad = 0.017453292f;
// pi/4 as a float, the field of view of every scene.
inline constexpr float kQuarterPi = 0.7853982f;

// m with column 3 replaced by m * (v, 1).
Mat4 translate(const Mat4& m, const Vec3& v);
// m times the rotation of angle radians about axis (normalised here).
Mat4 rotate(const Mat4& m, float angle, const Vec3& axis);
// The OpenGL perspective matrix, depth mapped to -1..1.
Mat4 perspective(float fovy, float aspect, float near, float far);
// The right-handed view matrix; the camera looks down its negative z axis.
Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up);
