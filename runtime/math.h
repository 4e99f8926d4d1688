// Vectors, rotations, colours and the standard maths helpers the behaviours use.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace quirk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// A colour with straight (not premultiplied) alpha; each channel in [0, 1].
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;
    static Colour rgb(unsigned hex, float alpha = 1.0f) {
        return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
                float(hex & 0xFF) / 255.0f, alpha};
    }
};

namespace colours {
inline constexpr Colour white{1, 1, 1, 1};
inline constexpr Colour black{0, 0, 0, 1};
inline constexpr Colour red{1, 0, 0, 1};
inline constexpr Colour green{0, 1, 0, 1};
inline constexpr Colour cyan{0, 1, 1, 1};
inline constexpr Colour clear{0, 0, 0, 0};
} // namespace colours

// [SECTION] Rotations. Angles are degrees; positive turns about z are counter-clockwise
// seen by a camera looking along +z.

// Euler angles applied z, then x, then y (as the scene files give them).
Quat fromEuler(Vec3 degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(Quat q);
// The rotation that turns direction `from` onto direction `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
// Steps `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angleBetween(Quat a, Quat b); // degrees
// Spherical interpolation of two rotations along the shorter way; t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);

// [SECTION] Scalars and vectors.

inline float clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Colour lerp(Colour a, Colour b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Spherical interpolation of two positions taken as vectors from the world origin: the
// direction turns through the fraction t of the angle between them and the length goes
// linearly from |a| to |b|; t clamped to [0, 1]. The path bends around the origin.
Vec3 slerp(Vec3 a, Vec3 b, float t);
// A step of at most `maxDelta` that stops exactly on the target.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Goes 0 -> length -> 0 as t grows.
float pingPong(float t, float length);
// v - 2 (v . n) n
inline Vec3 reflect(Vec3 v, Vec3 n) {
    return v - 2.0f * glm::dot(v, n) * n;
}
// The zero vector for a near-zero input.
Vec3 normalise(Vec3 v);
Vec2 normalise(Vec2 v);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

// HSV (each in [0, 1]) to RGB, alpha 1.
Colour hsvToRgb(float h, float s, float v);

// The relative luminance of a colour's red, green and blue (sRGB; alpha not used), 0 to 1.
float relativeLuminance(Colour c);
// The contrast ratio of two colours' red, green and blue, 1 to 21 (the lighter one's
// luminance plus 0.05 over the darker one's plus 0.05), whichever is given first.
float contrastRatio(Colour a, Colour b);
// `top` laid over the opaque `below` at `top`'s alpha; alpha 1.
Colour blendOver(Colour top, Colour below);

} // namespace quirk
