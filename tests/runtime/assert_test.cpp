// The runtime's own checks stay on in the builds that have the tests.
#include "runtime/scene.h"

#include <gtest/gtest.h>

namespace quirk::test {
namespace {

TEST(RuntimeChecks, AnEmptyReferenceStopsWithItsReasonWhenDereferenced) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ObjectRef empty;
    EXPECT_DEATH((void)empty->name(), "dereferencing an empty reference");
}

} // namespace
} // namespace quirk::test
