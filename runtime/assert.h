// QUIRK_ASSERT(condition, message): a check of the runtime's own rules (one game at a
// time, no empty reference dereferenced, no type registered twice). It is on in debug
// builds and in every build with the tests (QUIRK_CHECKS, set by CMake when the tests
// are built), so that the tests meet a broken rule as a clear stop instead of as
// undefined behaviour; a release build of the game alone compiles it out.
#pragma once

#if !defined(NDEBUG) || defined(QUIRK_CHECKS)
namespace quirk::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}
#define QUIRK_ASSERT(condition, message)                                                                     \
    ((condition) ? (void)0 : ::quirk::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define QUIRK_ASSERT(condition, message) ((void)0)
#endif
