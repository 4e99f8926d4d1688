// `quirk play` where it cannot show a window, and where it cannot make a sound: one line
// that says so, then an exit (no display) or a silent game (no audio device).
#ifdef QUIRK_HAS_WINDOW
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace quirk::test {
namespace {

struct Result {
    int code = -1;
    std::string err;
};

// Runs the quirk command under an environment given as `env` assignments and removals.
Result quirkUnder(const std::string& env, const std::string& args) {
    // Leaks inside the system libraries under SDL are not the game's (as for the real window).
    const std::string cmd =
        "env " + env + " ASAN_OPTIONS=detect_leaks=0 " + QUIRK_BINARY + " " + args + " 2>&1 >/dev/null";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.err.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

size_t lines(const std::string& s) {
    size_t n = 0;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
        n += !line.empty();
    return n;
}

TEST(NoDisplay, PlaySaysSoInOneLineAndExitsTwo) {
    for (const char* command : {"play --frames 30", "--frames 30", "play --scene menu --frames 30"}) {
        SCOPED_TRACE(command);
        const Result r = quirkUnder("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", command);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    }
}

TEST(NoDisplay, AnUnreachableDisplayIsNoDisplay) {
    const Result r = quirkUnder("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711", "play --frames 30");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

TEST(NoDisplay, HeadlessCommandsNeedNone) {
    const Result r =
        quirkUnder("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "run --scene menu --frames 5");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

// A driver asked for by name is the player's choice: with the offscreen driver and no
// audio device the game plays its frames silently, after one line about the sound. Every
// line on standard error is the game's own (the game may report other start-up lines).
TEST(NoAudio, OneLineThenTheGameGoesOnSilent) {
    const Result r =
        quirkUnder("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=nosuchdriver",
                   "play --scene menu --frames 30");
    EXPECT_EQ(r.code, 0) << r.err;
    size_t aboutSound = 0;
    std::istringstream in(r.err);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        EXPECT_EQ(line.rfind("quirk: ", 0), 0u) << line;
        aboutSound += line.find("no sound") != std::string::npos;
    }
    EXPECT_EQ(aboutSound, 1u) << r.err;
}

} // namespace
} // namespace quirk::test
#endif
