/*
 * Compares and prints vectors, converts between Euler angles and quaternions, and builds,
 * multiplies and inverts affine matrices. FromEuler and ToEuler share one rotation order and must
 * change together. TRS expands a quaternion with the same signs as the quaternion product, so
 * rotating a point either way agrees. Nothing here normalises a quaternion: the formulas hold for
 * unit length.
 */
#include "engine/Math.h"

#include <cstdio>

namespace engine {

// The bound is inclusive, and a NaN on either side compares false.
bool Approximately(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

bool Approximately(Vector3 a, Vector3 b, float epsilon) {
  return Approximately(a.x, b.x, epsilon) && Approximately(a.y, b.y, epsilon) && Approximately(a.z, b.z, epsilon);
}

std::string ToString(Vector3 v) {
  char buf[96];
  // snprintf cuts very large values off at the end of the buffer instead of overrunning it. (1,
  // 2.5, -3) prints as (1.00, 2.50, -3.00).
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

namespace {
// The axis must have unit length. A quaternion holds the half angle: 90 degrees about x gives
// about (0.707, 0, 0, 0.707).
Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
  float half = degrees * Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 there and becomes 270 here.
  if (d < 0) d += 360.0f;
  // Rounding noise just below a full turn snaps to 0, so a zero angle does not read as nearly 360.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Quaternion Quaternion::FromEuler(Vector3 e) {
  // z first, then x, then y: q = qy * qx * qz
  Quaternion qx = AxisAngle(1, 0, 0, e.x);
  Quaternion qy = AxisAngle(0, 1, 0, e.y);
  Quaternion qz = AxisAngle(0, 0, 1, e.z);
  return qy * qx * qz;
}

Vector3 Quaternion::ToEuler() const {
  // Inverse of FromEuler's y * x * z order.
  float sinX = 2.0f * (w * x - y * z);
  Vector3 e;
  // With x at a right angle, y and z turn about the same axis and only their combination is known.
  // So z is set to 0 and y carries the whole turn; the atan2 calls of the other branch would get
  // arguments near zero.
  if (std::fabs(sinX) >= 0.99999f) {
    e.x = std::copysign(90.0f, sinX);
    e.y = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Rad2Deg * -1.0f;
    e.z = 0;
  } else {
    e.x = std::asin(sinX) * Rad2Deg;
    e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Rad2Deg;
    e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg;
  }
  return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Quaternion p{v.x, v.y, v.z, 0};
  // The vector travels as a quaternion with w = 0, between the rotation and its inverse.
  Quaternion r = (*this) * p * Inverse();
  return {r.x, r.y, r.z};
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                     {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                     {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  float sc[3] = {s.x, s.y, s.z};
  // Scaling the columns makes the scale act before the rotation. The bottom row keeps the
  // identity's 0, 0, 0, 1.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
  // Affine inverse: invert the 3x3 part, then the translation.
  const float(&a)[4][4] = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Matrix4 r;
  if (std::fabs(det) < 1e-12f) return r;  // degenerate (a zero scale): identity is the safe answer
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  Vector3 t{a[0][3], a[1][3], a[2][3]};
  // p = A * q + t solves to q = A^-1 * p - A^-1 * t, hence the negated result below.
  Vector3 it = r.MultiplyVector(t);
  r.m[0][3] = -it.x;
  r.m[1][3] = -it.y;
  r.m[2][3] = -it.z;
  return r;
}

}  // namespace engine
