// The quirk command: play in a window, run headless, check levels, take screenshots.
#include "app/game_types.h"
#include "runtime/level_check.h"
#include "runtime/level_watch.h"
#include "runtime/platform_desktop.h"
#include "runtime/scene_file.h"
#include "runtime/session.h"
#include "runtime/speech.h"
#include "runtime/speech_server.h"
#include "runtime/text.h"
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/window.h"
#endif
#ifdef __EMSCRIPTEN__
#include "runtime/ads.h"
#include "runtime/web/page.h"
#endif

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace quirk;

namespace {

void usage(std::FILE* to) {
    std::fputs("usage:\n"
               "  quirk                         play in a window from build index 0\n"
               "  quirk play --scene NAME       play in a window from scene NAME\n"
               "  quirk play --scene NAME --watch\n"
               "                                and reload it whenever a file of the levels folder changes\n"
               "  quirk run [OPTIONS]           run headless and exit\n"
               "  quirk check [DIR]             validate the levels folder\n"
               "  quirk shot [OPTIONS] --out FILE.png\n"
               "  quirk speech-server [--port N] [--dir DIR]   the game's own speech server\n"
               "options: --scene NAME, --scene-file PATH, --levels DIR, --frames N, --dt SECONDS,\n"
               "         --seed N, --input FILE, --prefs FILE, --trace FILE|-, --dump-at N\n",
               to);
}

// The game's levels folder: QUIRK_LEVELS when set; otherwise the first that holds a build
// list of: a `levels` folder next to the binary, the installed one (share/quirk/levels
// beside the binary's bin folder), the source tree's (only for the binary in the build
// folder it was built in). "" when there is none.
std::string defaultLevels() {
    if (const char* env = std::getenv("QUIRK_LEVELS"); env && *env)
        return env;
#ifdef __EMSCRIPTEN__
    // The page's levels are packed into its data at this path (the node build's are the
    // checkout's).
    return QUIRK_LEVELS_DIR;
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& dir :
             {exe.parent_path() / "levels", exe.parent_path() / QUIRK_INSTALLED_LEVELS}) {
            if (fs::is_regular_file(dir / "build.json", ec))
                return dir.lexically_normal().string();
        }
        if (fs::equivalent(exe.parent_path(), QUIRK_BUILD_DIR, ec) && !ec)
            return QUIRK_LEVELS_DIR;
    }
    return {};
#endif
}

bool noLevels(const RunOptions& o) {
    if (!o.levels.empty())
        return false;
    std::fprintf(stderr, "quirk: no levels folder beside the binary or in its install; pass --levels DIR "
                         "or set QUIRK_LEVELS\n");
    return true;
}

template <class T> bool parseNumber(const char* s, T& out) {
    auto [p, ec] = fromChars(s, s + std::strlen(s), out);
    return ec == std::errc() && *p == 0;
}

// Parses the run options; returns false with a message naming the bad argument.
bool parseOptions(int argc, char** argv, int from, RunOptions& o, std::string* out, std::string& error,
                  bool* watch = nullptr) {
    for (int i = from; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc)
                return error = a + ": expected a value", false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--scene") {
            if (!value(v))
                return false;
            o.scene = v;
        } else if (a == "--scene-file") {
            if (!value(v))
                return false;
            o.sceneFile = v;
        } else if (a == "--levels") {
            if (!value(v))
                return false;
            o.levels = v;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, o.frames))
                return error = "--frames: expected a whole number", false;
        } else if (a == "--dt") {
            if (!value(v) || !parseNumber(v, o.dt) || !(o.dt > 0))
                return error = "--dt: expected seconds above 0", false;
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed))
                return error = "--seed: expected a whole number", false;
        } else if (a == "--input") {
            if (!value(v))
                return false;
            o.input = v;
        } else if (a == "--prefs") {
            if (!value(v))
                return false;
            o.prefs = v;
        } else if (a == "--trace") {
            if (!value(v))
                return false;
            o.trace = v;
        } else if (a == "--dump-at") {
            uint64_t n = 0;
            if (!value(v) || !parseNumber(v, n))
                return error = "--dump-at: expected a frame number", false;
            o.dumpAt.push_back(n);
        } else if (a == "--watch" && watch) {
            *watch = true;
        } else if (a == "--out" && out) {
            if (!value(v))
                return false;
            *out = v;
        } else {
            return error = a + ": unknown option", false;
        }
    }
    if (!o.scene.empty() && !o.sceneFile.empty())
        return error = "--scene and --scene-file exclude each other", false;
    return true;
}

// ~/.local/share/quirk/prefs.db (or under $XDG_DATA_HOME); "" when there is no home,
// and the game then keeps progress for this run only.
std::string playerStore() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        return {};
    std::error_code ec;
    std::filesystem::create_directories(base / "quirk", ec);
    return ec ? std::string() : (base / "quirk" / "prefs.db").string();
}

#if defined(QUIRK_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
// What the desktop gives a game in a window: web addresses open in the system browser,
// and the pictures' names are spoken by the game's own speech server.
std::shared_ptr<void> desktopSetUp(Game& game) {
    game.setPlatform(makeDesktopPlatform());
    return startSpeech(game, "/proc/self/exe");
}
#endif

// Prints the check's findings; 1 when there are any, 2 when they could not all be
// written (a full disk must not pass for a valid folder).
int check(const std::string& dir) {
    const auto errors = checkLevels(dir);
    for (const auto& e : errors)
        std::printf("%s\n", printable(e.line()).c_str());
    if (errors.empty())
        std::printf("%s: valid\n", printable(dir).c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quirk: check: the findings could not be written: %s\n", std::strerror(errno));
        return 2;
    }
    return errors.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Over a file-size limit a write fails with EFBIG, which the trace reports, instead
    // of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef __EMSCRIPTEN__
    ads::setLoading(ads::Loading::nextFrame); // the browser build has no threads
#endif
    registerGameTypes();
    const std::string cmd = argc > 1 ? argv[1] : "";
    RunOptions o;
    o.levels = defaultLevels();
    std::string error, out;

    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        usage(stdout);
        return 0;
    }
    if (cmd == "check") {
        if (argc > 3) {
            usage(stderr);
            return 2;
        }
        if (argc <= 2 && noLevels(o))
            return 2;
        return check(argc > 2 ? argv[2] : o.levels);
    }
#ifndef __EMSCRIPTEN__
    if (cmd == "speech-server") // the page speaks inside itself: it has no server
        return runSpeechServer(argc, argv, 2);
    if (cmd == "speech-voice")
        return runSpeechVoice(argc, argv, 2);
#endif
    if (cmd == "run") {
        if (!parseOptions(argc, argv, 2, o, nullptr, error)) {
            std::fprintf(stderr, "quirk: %s\n", error.c_str());
            return 2;
        }
        if (noLevels(o))
            return 2;
        return runHeadless(o);
    }
    if (cmd == "shot") {
        if (!parseOptions(argc, argv, 2, o, &out, error) || out.empty()) {
            std::fprintf(stderr, "quirk: %s\n",
                         error.empty() ? "shot: --out FILE.png is required" : error.c_str());
            return 2;
        }
        if (noLevels(o))
            return 2;
#ifdef QUIRK_HAS_WINDOW
        return runHeadless(o, [&](Game& game) { return window::screenshot(game, out); });
#else
        std::fprintf(stderr, "quirk: this build has no renderer for screenshots\n");
        return 2;
#endif
    }
    const bool playOptionsOnly = cmd.rfind("--", 0) == 0; // `quirk --scene menu` plays too
    if (cmd.empty() || cmd == "play" || playOptionsOnly) {
        o.dt = 0;     // the window's fixed clock (1/60 s) unless --dt says otherwise
        o.frames = 0; // until the window closes, unless --frames says otherwise
        o.seed = 0;   // 0: a fresh seed for each game, unless --seed says otherwise
        bool watch = false;
        if (!parseOptions(argc, argv, cmd == "play" ? 2 : 1, o, nullptr, error, &watch)) {
            std::fprintf(stderr, "quirk: %s\n", error.c_str());
            return 2;
        }
        if (noLevels(o))
            return 2;
        if (o.seed == 0)
            o.seed = std::random_device{}() | 1u;
        // A player's progress lives in their data folder, across runs.
        if (o.prefs.empty())
            o.prefs = playerStore();
#ifdef __EMSCRIPTEN__
        // The page: the browser runs the frames after main has returned.
        (void)watch;
        page::play(o);
        return 0;
#elif defined(QUIRK_HAS_WINDOW)
        if (watch) {
            // The level designer's loop: the same window, store and seed across reloads.
            LevelWatch levels(o.levels);
            std::fprintf(stderr, "quirk: watching %s\n", o.levels.c_str());
            return window::play(o, desktopSetUp, [&](Game& game) { levels.poll(game, o.sceneFile); });
        }
        return window::play(o, desktopSetUp);
#else
        std::fprintf(stderr, "quirk: this build has no window; running headless%s\n",
                     watch ? " (--watch needs the window)" : "");
        o.dt = 1.0f / 60.0f;
        if (o.frames == 0)
            o.frames = 600;
        return runHeadless(o);
#endif
    }
    usage(stderr);
    return 2;
}
