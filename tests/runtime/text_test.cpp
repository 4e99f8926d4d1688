#include "runtime/text.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace quirk {
namespace {

// The strtod-based reading stands in for std::from_chars where the standard library reads
// only whole numbers: on every text it must agree with the library's own (this build's)
// on the error, on how much it read and on the exact bits of the value.
class FloatTextReads : public testing::TestWithParam<std::string> {};

template <class T> void expectSameAsLibrary(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A marker value: where the reading fails, both must leave it as it was.
    T byLibrary = T(-7.25), byStrtod = T(-7.25);
    const auto want = std::from_chars(first, last, byLibrary);
    const auto got = fromCharsByStrtod(first, last, byStrtod);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
    if (std::isnan(byLibrary)) {
        EXPECT_TRUE(std::isnan(byStrtod)) << '"' << text << '"';
        EXPECT_EQ(std::signbit(byStrtod), std::signbit(byLibrary)) << '"' << text << '"';
    } else {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(byStrtod), std::bit_cast<Bits>(byLibrary))
            << '"' << text << "\": " << byStrtod << " against " << byLibrary;
    }
}

TEST_P(FloatTextReads, AsTheStandardLibraryDoesForFloat) {
    expectSameAsLibrary<float>(GetParam());
}
TEST_P(FloatTextReads, AsTheStandardLibraryDoesForDouble) {
    expectSameAsLibrary<double>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FloatTextReads,
    testing::Values(
        // plain numbers, as the frame times and input coordinates are written
        "0", "-0", "1", "0.016666668", "0.1", "1.0000001", "270.5", "-12.75", ".5", "-.5", "5.",
        // exponents, with and without their digits
        "1e3", "1E-2", "2.5e+1", "1e", "1e+", "1e-x", "7E",
        // what the library refuses: signs, spaces, hex, lone points, words
        "", "-", ".", "-.", "+1", " 1", "\t2", "0x10", "-0x1p3", "abc", "e5", "--1",
        // a number followed by more text: only the number is read
        "12abc", "1..2", "3.5f", "1,5", "2 3", "9-1",
        // infinities and not-a-number, in any case
        "inf", "-inf", "INF", "Infinity", "-infinityx", "infin", "nan", "-nan", "NaN", "nan(123)", "nan(",
        "nan()x",
        // the edges of float's range: the largest, over it, subnormals, under the smallest
        "3.4028235e38", "3.4028236e38", "3.5e38", "1e39", "1e-38", "1e-40", "1.4e-45", "7e-46", "1e-50",
        // the edges of double's range
        "1.7976931348623157e308", "1.8e308", "1e400", "4.9e-324", "2e-324", "1e-400",
        // long texts: more digits than either type holds
        "3.14159265358979323846264338327950288", "0.000000000000000000000000000000000000000001",
        "123456789012345678901234567890"),
    test::CaseName());

TEST(FloatText, ReadsOnlyUpToTheGivenEnd) {
    // The text need not end where the number does: a frame time inside a longer line.
    const char line[] = "0.25 more";
    float v = 0;
    const auto r = fromCharsByStrtod(line, line + 3, v);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, line + 3);
    EXPECT_EQ(v, 0.2f);
}

} // namespace
} // namespace quirk
