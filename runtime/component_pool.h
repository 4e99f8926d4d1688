// Where components live in memory: in slabs by size, so that the behaviours of a scene,
// made one after another, sit side by side and the frame walks them like a plain array
// instead of hopping between objects, names and transforms.
#pragma once

#include <cstddef>

namespace quirk {

// Memory for one component of `size` bytes (16-byte aligned). Sizes up to a few hundred
// bytes come from slabs of their size class, larger ones from the heap. Builds with
// AddressSanitizer take every component from the heap, so that it still sees each one.
void* allocateComponent(std::size_t size);
// Gives back what allocateComponent returned for the same size.
void freeComponent(void* p, std::size_t size) noexcept;

} // namespace quirk
