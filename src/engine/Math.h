/*
 * Provides small value types with inline arithmetic; the longer rotation and matrix routines are
 * only declared. Default construction gives neutral values: zero vectors, no rotation, the
 * identity matrix, opaque white. Vectors and colours compare exactly with ==, so computed
 * positions are better compared with Approximately. Nothing is clamped or normalised here, which
 * leaves ranges to the caller.
 */
#pragma once
// Small value types for positions, rotations and colours in world space.
// Rotations are given as Euler angles in degrees (applied z, then x, then y)
// and composed as quaternions.

#include <cmath>
#include <string>

namespace engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Converts implicitly, so a Vector2 can be passed where a Vector3 is wanted; it lands on z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not clamped: 1.5 goes past b by half the distance.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

// The tolerance is absolute. For values of 1024 and up, neighbouring floats lie more than the
// default 1e-4 apart, so only equal ones pass.
bool Approximately(float a, float b, float epsilon = 1e-4f);
bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-4f);
std::string ToString(Vector3 v);

struct Quaternion {
  // Brace order is x, y, z, w, with the real part last.
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion FromEuler(Vector3 degrees);
  Vector3 ToEuler() const;  // each angle in [0, 360)
  // The conjugate, which undoes the rotation only for unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions.
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
};

// Affine transform as a 4x4 matrix, column vectors, m[row][col].
struct Matrix4 {
  // TRS and Inverse write only the upper three rows and count on this default for the last one.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  Matrix4 operator*(const Matrix4& o) const;
  // Skips the last row and any divide by w, so it suits affine matrices only.
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4 Inverse() const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Takes channels of 0..255 without clamping: Rgb(255, 128, 0) gives about (1, 0.502, 0, 1).
  static constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  // Mixes straight-alpha channels one by one. White to Clear at 0.5 gives (0.5, 0.5, 0.5, 0.5), a
  // grey, because Clear is black underneath; fading to WithAlpha(0) of the same colour keeps its
  // hue.
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace engine
