/*
 * Turns, measures and blends rotations, vectors and colours in free functions that keep no state
 * between calls. Angles come in and go out in degrees and are radians only inside a function.
 * Near-zero lengths, equal inputs and the ends of a range are handled before any division or
 * trigonometry, so such inputs give a plain value instead of NaN.
 */
#include "runtime/math.h"

#include <algorithm>

namespace quirk {

Quat fromEuler(Vec3 d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first. toEuler takes its angles from exactly this product, so the
    // order can only change in both functions together.
    return qy * qx * qz;
}

float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 here and becomes 330 below.
    float w = std::fmod(degrees, 360.0f);
    if (w < 0)
        w += 360.0f;
    if (w >= 360.0f)
        w -= 360.0f; // fmod of a tiny negative can round up to 360
    // For -360, fmod gives -0, which the test for negatives lets through.
    return w + 0.0f; // no negative zero
}

Vec3 toEuler(Quat q) {
    // Decomposes q = qy * qx * qz. Rotation matrix columns give the angles directly.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields -90 to 90 degrees, so an x of 100 given to fromEuler comes back as a different
    // triple for the same rotation.
    float x = std::asin(sx);
    float y, z;
    // Both atan2 calls below rest on terms scaled by cos x, which fade to nothing as x nears 90
    // degrees.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold z into y
        // At x = 90 only y - z can be recovered: y = 50, z = 20 comes back as y = 30, z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    from = normalise(from);
    to = normalise(to);
    if (glm::length(from) == 0 || glm::length(to) == 0)
        return Quat(1, 0, 0, 0);
    return glm::rotation(from, to);
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
    // making acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle == 0)
        return to;
    // A 30 degree step of a 90 degree turn gives t = 1/3; the cap stops a larger step at `to`.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    return glm::slerp(a, b, t); // takes the shorter way
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    if (t == 0 || a == b)
        return a;
    if (t == 1)
        return b;
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f)
        return lerp(a, b, t); // no direction to turn
    const Vec3 ua = a / la, ub = b / lb;
    const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
    Vec3 across = ub - ua * cosine; // the part of b's direction at right angles to a's
    if (glm::length(across) < 1e-6f) {
        if (cosine > 0)
            return ua * (la + (lb - la) * t); // same direction: only the length changes
        // Opposite directions: any right angle is as short; turn in the x-y plane when possible.
        across = std::abs(ua.z) < 0.9f ? glm::cross(Vec3(0, 0, 1), ua) : glm::cross(Vec3(1, 0, 0), ua);
    }
    across = glm::normalize(across);
    const float angle = std::acos(cosine) * t;
    // Since ua and across are perpendicular unit vectors, the length is just the last factor. From
    // (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees and the length is 3.
    return (ua * std::cos(angle) + across * std::sin(angle)) * (la + (lb - la) * t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // With a negative maxDelta the first test fails even at the target; the second then prevents 0
    // / 0.
    if (dist <= maxDelta || dist == 0)
        return target;
    return current + d / dist * maxDelta;
}

float pingPong(float t, float length) {
    if (length <= 0)
        return 0;
    // With length 2, t = 3 gives m = 3 and result 1; t = 5 wraps to m = 1 and also gives 1.
    const float m = std::fmod(std::abs(t), length * 2.0f);
    return length - std::abs(m - length);
}

Vec3 normalise(Vec3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

Vec2 normalise(Vec2 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec2(0);
}

namespace {
float linearChannel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
} // namespace

float relativeLuminance(Colour c) {
    return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

float contrastRatio(Colour a, Colour b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    // White on black gives 1.05 / 0.05 = 21; the added 0.05 also keeps the divisor above zero for
    // black.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Colour blendOver(Colour top, Colour below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
            1.0f};
}

Colour hsvToRgb(float h, float s, float v) {
    // Hue is cyclic: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    const float c = v * s;
    const float hp = h * 6.0f;
    // x is the channel that ramps between its neighbours. Hue 0.25 at full s and v gives hp = 1.5
    // and x = 0.5, so the result is (0.5, 1, 0).
    const float x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

} // namespace quirk
