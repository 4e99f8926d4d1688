// Readable names for the cases of parameterised tests, so that a failing case says
// which one it is and keeps its name from build to build:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::Values(...), CaseName());
//
// The name is the case's `name` field when it has one, the value itself for numbers and
// texts, or what a `caseName(const Case&)` function next to the case type says. Letters
// and digits are kept; other characters are spelled out or become underscores, as
// gtest allows only letters, digits and underscores.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>

namespace quirk::test {

inline std::string safeCaseName(const std::string& raw) {
    if (raw.empty())
        return "empty";
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = raw[i];
        const bool inWord = i > 0 && std::isalnum((unsigned char)raw[i - 1]);
        if (std::isalnum(c))
            out += char(c);
        else if (c == '-' && !inWord)
            out += "minus"; // a sign, not a hyphen
        else if (c == '+')
            out += "plus";
        else
            out += "_";
    }
    return out;
}

struct CaseName {
    template <class P> std::string operator()(const testing::TestParamInfo<P>& info) const {
        const P& p = info.param;
        if constexpr (requires { std::string(p.name); })
            return safeCaseName(std::string(p.name));
        else if constexpr (std::is_arithmetic_v<P>)
            return safeCaseName(std::to_string(p));
        else if constexpr (std::is_convertible_v<P, std::string>)
            return safeCaseName(std::string(p));
        else
            return safeCaseName(caseName(p));
    }
};

} // namespace quirk::test
