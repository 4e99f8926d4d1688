#include "runtime/assert.h"

#include <cstdio>
#include <cstdlib>

namespace quirk::detail {

// Defined in every build, so that objects built with and without the checks link.
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace quirk::detail
