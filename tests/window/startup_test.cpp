// The commands without sound start without the mixer: the quirk binary does not link
// SDL2_mixer (and the libraries of its codecs); the window loads it when it opens audio.
#ifdef QUIRK_HAS_WINDOW
#include "tests/support/fixture.h"

#include <cstdio>
#include <string>

namespace quirk::test {
namespace {

TEST(Startup, TheBinaryDoesNotLinkTheMixer) {
    FILE* p = popen("readelf -d '" QUIRK_BINARY "' 2>/dev/null", "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    if (out.find("NEEDED") == std::string::npos)
        GTEST_SKIP() << "readelf cannot list the binary's libraries";
    EXPECT_NE(out.find("libSDL2-2.0.so"), std::string::npos) << out;
    EXPECT_EQ(out.find("libSDL2_mixer"), std::string::npos) << out;
}

} // namespace
} // namespace quirk::test
#endif
