// What the game accepts from files it did not write itself (levels, word lists, input
// scripts, sprites). Each limit is far above anything a real level needs and far below
// what would stall or exhaust the machine; docs/limits.md lists them for level designers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quirk::limits {

// Any file the game reads whole: scenes, prefabs, the build list, word lists, input
// scripts, sprites, sounds. Larger files are "cannot be read".
inline constexpr std::uintmax_t kFileBytes = 64u << 20;

// JSON nesting (lists and objects together). A scene object inside `children` costs two
// levels, so objects nest about 100 deep.
inline constexpr int kJsonDepth = 200;

// Objects one scene may expand to, prefab instances included.
inline constexpr std::size_t kSceneObjects = 100000;

// Values (numbers, strings, list items, fields) in the components one scene expands to,
// prefab instances included: a prefab of a long point list used many times is refused
// before it is copied into each instance.
inline constexpr std::size_t kSceneData = 4000000;

// The largest magnitude a number from a scene file may have (positions, scales, sizes,
// radii, masses, gravity scales, speeds...). The physics engines lose all precision
// well before float's own range; this keeps every body solvable.
inline constexpr double kMagnitude = 1.0e6;

// The largest world coordinate or extent handed to a physics engine: a body's position
// and its colliders' sizes and offsets with every parent's scale applied. Each field may
// be in range while their product is not (three parents of scale 1e6), so the loader
// checks the world size once the tree is built, and the physics worlds clamp to it.
inline constexpr double kWorldSize = 1.0e6;

// Sprites: the largest width or height decoded, and the most pixels one sprite may hold.
inline constexpr int kSpriteSide = 4096;
inline constexpr std::int64_t kSpritePixels = 4096 * 4096;

// An SVG larger than this, with more elements (paths, gradient stops) than kSvgElements
// or more path points than kSvgPoints, is refused before it is rasterised.
inline constexpr std::uintmax_t kSvgBytes = 1u << 20;
inline constexpr std::size_t kSvgElements = 20000;
inline constexpr std::size_t kSvgPoints = 10000;

// The longest a downloaded spoken word may play once decoded; longer audio is refused
// before its samples are kept.
inline constexpr int kSpeechSeconds = 30;

// The longest text a label draws; longer texts are cut at a character boundary.
inline constexpr std::size_t kTextChars = 4096;

} // namespace quirk::limits
