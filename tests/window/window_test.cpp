// The real window: `quirk play` under Xvfb, clicked with a real X event, closed by the
// window manager's close request; recorded solutions played in it while the process is
// slowed down.
#ifdef QUIRK_HAS_WINDOW
#include "tests/support/fixture.h"

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace quirk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log) {
    // The process's environment with `env` set over it.
    std::vector<std::string> envs = env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('=') + 1);
        if (std::none_of(env.begin(), env.end(), [&](const std::string& v) { return v.starts_with(key); }))
            envs.push_back(kv);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envs)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Waits for a child to end; its exit code, or -1 if it is still running after `limit`.
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() >= until)
            return -1;
        std::this_thread::sleep_for(20ms);
    }
}

std::string command(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A virtual X display on a free display number, ended with the object.
class VirtualDisplay {
  public:
    VirtualDisplay(const std::string& log) {
        for (int n = 90; n < 200; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            name_ = ":" + std::to_string(n);
            pid_ =
                spawn({"/usr/bin/Xvfb", name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, log);
            for (int i = 0; i < 250 && pid_ > 0; ++i) {
                // The display is ours only when its lock names our server: a server that
                // lost the race for the number sees the winner's socket too.
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && lockHolder(n) == pid_)
                    return;
                if (waitFor(pid_, 20ms) != -1)
                    break; // lost a race for the number
            }
            pid_ = -1;
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (waitFor(pid_, 3000ms) == -1)
                kill(pid_, SIGKILL), waitFor(pid_, 1000ms);
        }
    }
    bool ok() const { return pid_ > 0; }
    const std::string& name() const { return name_; }

  private:
    // The process that holds display n's lock file (its pid as text), or -1.
    static pid_t lockHolder(int n) {
        std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
        long pid = -1;
        return lock >> pid ? pid_t(pid) : -1;
    }

    std::string name_;
    pid_t pid_ = -1;
};

// Kills a spawned process at the end of a test unless it has ended by itself.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (waitFor(pid, 0ms) == -1)
            kill(pid, SIGKILL), waitFor(pid, 2000ms);
    }
};

// The id of the game's visible window, found with the given xdotool command line
// (empty if none appeared).
std::string gameWindow(const std::string& xdotool) {
    std::string id = command(xdotool + "search --sync --onlyvisible --name '^Quirk$' | head -1");
    while (!id.empty() && std::isspace((unsigned char)id.back()))
        id.pop_back();
    return id;
}

// The size of window `id` as xdotool reports it; w and h stay as they are where it does not.
void windowSize(const std::string& xdotool, const std::string& id, int& w, int& h) {
    std::istringstream geometry(command(xdotool + "getwindowgeometry --shell " + id));
    for (std::string line; std::getline(geometry, line);) {
        if (line.starts_with("WIDTH="))
            w = std::stoi(line.substr(6));
        if (line.starts_with("HEIGHT="))
            h = std::stoi(line.substr(7));
    }
}

// Asks a window to close the way a window manager does (WM_DELETE_WINDOW). Xlib is
// loaded at run time so that the tests do not link against it.
bool requestClose(const std::string& display, unsigned long window) {
    void* x = dlopen("libX11.so.6", RTLD_NOW);
    if (!x)
        return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x, "XOpenDisplay"));
    auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x, "XInternAtom"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x, "XFlush"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x, "XCloseDisplay"));
    Display* d = open && atom && send && flush && close ? open(display.c_str()) : nullptr;
    if (!d)
        return dlclose(x), false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(atom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = send(d, window, False, NoEventMask, &e) != 0;
    flush(d);
    close(d);
    dlclose(x);
    return sent;
}

TEST(RealWindow, ClickOnAButtonUnderXvfbLoadsItsSceneAndTheWindowClosesCleanly) {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (tools/setup.sh --test installs them)";
    TempLevels lv;
    lv.withGameAssets()
        .scene("start", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "prefab": "button", "position": [540, 700, 0], "components": [{"type": "loadSinName"}],
             "overrides": {".": {"Button": {"onClick": [{"target": "/Canvas/Go", "type": "loadSinName",
                                                       "call": "LoadWithSceneName", "arg": "next"}]}}}}]}]})")
        .scene("next", R"({"objects": []})");
    const std::string log = lv.path("x.log"), trace = lv.path("trace.jsonl");
    VirtualDisplay display(log);
    ASSERT_TRUE(display.ok()) << slurp(log);

    std::vector<std::string> env{"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
#ifdef __SANITIZE_ADDRESS__
    // Memory errors are checked in the window too, leaks not: the X and GL libraries that
    // SDL loads keep blocks for the process's life and are unloaded at exit, which leaves
    // the leak checker blocks it cannot attribute. (The drawing and audio tests check the
    // backend's own leaks in this process.)
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
#endif
    const pid_t game =
        spawn({QUIRK_BINARY, "play", "--levels", lv.dir(), "--scene", "start", "--trace", trace}, env, log);
    ASSERT_GT(game, 0);
    Reaper reaper{game};

    const std::string x = "DISPLAY=" + display.name() + " timeout 10 xdotool ";
    const std::string id = gameWindow(x);
    ASSERT_FALSE(id.empty()) << "no window appeared\n" << slurp(log);
    const unsigned long window = std::stoul(id);
    // The window's size, and where the button's centre is in it (letterboxed, centred).
    int w = 0, h = 0;
    windowSize(x, id, w, h);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const double scale = std::min(w / 1080.0, h / 1920.0);
    const int bx = int(w / 2.0), by = int((h - 1920 * scale) / 2 + (1920 - 700) * scale);
    std::this_thread::sleep_for(300ms); // let the first frames run
    command(x + "mousemove --window " + id + " " + std::to_string(bx) + " " + std::to_string(by) +
            " click 1");

    bool loaded = false;
    for (int i = 0; i < 200 && !loaded; ++i) {
        loaded = slurp(trace).find(R"("event":"scene","name":"next")") != std::string::npos;
        if (!loaded)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(loaded) << "trace:\n" << slurp(trace) << "\nlog:\n" << slurp(log);
    EXPECT_NE(slurp(trace).find(R"("event":"load","name":"next")"), std::string::npos);

    ASSERT_TRUE(requestClose(display.name(), window));
    EXPECT_EQ(waitFor(game, 5000ms), 0) << slurp(log);
}

// The colours (0xRRGGBB) of points of a window, as the X server shows them; empty when
// they cannot be read. Xlib is loaded at run time, as for requestClose.
std::vector<uint32_t> windowColours(const std::string& display, unsigned long window,
                                    const std::vector<std::pair<int, int>>& points) {
    std::vector<uint32_t> colours;
    void* x = dlopen("libX11.so.6", RTLD_NOW);
    if (!x)
        return colours;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x, "XOpenDisplay"));
    auto attributes =
        reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(dlsym(x, "XGetWindowAttributes"));
    auto image =
        reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(
            dlsym(x, "XGetImage"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x, "XCloseDisplay"));
    using Handler = int (*)(Display*, XErrorEvent*);
    auto onError = reinterpret_cast<Handler (*)(Handler)>(dlsym(x, "XSetErrorHandler"));
    Display* d = open && attributes && image && close && onError ? open(display.c_str()) : nullptr;
    if (!d)
        return dlclose(x), colours;
    // A window resized between the two requests fails the second: read again later
    // (Xlib's own handler would end the process).
    const Handler before = onError([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes a{};
    XImage* im = attributes(d, window, &a)
                     ? image(d, window, 0, 0, unsigned(a.width), unsigned(a.height), ~0ul, ZPixmap)
                     : nullptr;
    if (im && im->red_mask == 0xFF0000 && im->green_mask == 0xFF00 && im->blue_mask == 0xFF)
        for (auto [px, py] : points)
            colours.push_back(px < a.width && py < a.height ? uint32_t(im->f.get_pixel(im, px, py) & 0xFFFFFF)
                                                            : 0xFFFFFFFFu);
    if (im)
        im->f.destroy_image(im);
    close(d);
    onError(before);
    dlclose(x);
    return colours;
}

// Where the window's screen and bars are, by its size: what a point of the window must
// show, for a scene whose upper half is blue and lower half red.
struct Expected {
    int x, y;
    uint32_t colour;
};
std::vector<Expected> blueOverRed(int w, int h) {
    constexpr uint32_t blue = 0x0000FF, red = 0xFF0000, bars = 0x1B2633;
    const double scale = std::min(w / 1080.0, h / 1920.0);
    const int sw = int(1080 * scale), sh = int(1920 * scale), x0 = (w - sw) / 2, y0 = (h - sh) / 2;
    std::vector<Expected> points{{x0 + sw / 2, y0 + sh / 4, blue},     {x0 + 2, y0 + 2, blue},
                                 {x0 + sw - 3, y0 + sh / 2 - 3, blue}, {x0 + sw / 2, y0 + sh * 3 / 4, red},
                                 {x0 + 2, y0 + sh / 2 + 3, red},       {x0 + sw - 3, y0 + sh - 3, red}};
    if (x0 > 4)
        points.insert(points.end(), {{1, h / 2, bars}, {x0 - 3, 2, bars}, {w - 2, h - 2, bars}});
    if (y0 > 4)
        points.insert(points.end(), {{w / 2, 1, bars}, {2, y0 - 3, bars}, {w - 2, h - 2, bars}});
    return points;
}

// Waits (up to 5 s) for the window to show the expected colours; the points that do not.
std::string notShown(const std::string& display, unsigned long window,
                     const std::vector<Expected>& expected) {
    std::vector<std::pair<int, int>> points;
    for (auto& e : expected)
        points.emplace_back(e.x, e.y);
    std::string wrong = "nothing could be read";
    for (int i = 0; i < 100 && !wrong.empty(); ++i) {
        if (i > 0)
            std::this_thread::sleep_for(50ms);
        const std::vector<uint32_t> got = windowColours(display, window, points);
        if (got.size() != expected.size())
            continue;
        wrong.clear();
        for (size_t k = 0; k < got.size(); ++k)
            if (got[k] != expected[k].colour) {
                char line[96];
                std::snprintf(line, sizeof line, "(%d, %d): %06X, not %06X\n", expected[k].x, expected[k].y,
                              got[k], expected[k].colour);
                wrong += line;
            }
    }
    return wrong;
}

// The picture reaches the window: the logical screen scaled into it, centred, with the
// bars' colour around it, at the size it opens with and after it is made wider and then
// taller than the screen's shape.
TEST(RealWindow, ShowsTheScreenScaledIntoTheWindowWithBarsAround) {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (tools/setup.sh --test installs them)";
    TempLevels lv;
    lv.scene("halves", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Top", "position": [540, 1440, 0],
             "components": [{"type": "Image", "size": [1080, 960], "color": "#0000FF"}]},
            {"name": "Bottom", "position": [540, 480, 0],
             "components": [{"type": "Image", "size": [1080, 960], "color": "#FF0000"}]}]}]})");
    const std::string log = lv.path("x.log");
    VirtualDisplay display(log);
    ASSERT_TRUE(display.ok()) << slurp(log);
    std::vector<std::string> env{"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
#ifdef __SANITIZE_ADDRESS__
    env.push_back("ASAN_OPTIONS=detect_leaks=0"); // as in the test above
#endif
    const pid_t game = spawn({QUIRK_BINARY, "play", "--levels", lv.dir(), "--scene", "halves"}, env, log);
    ASSERT_GT(game, 0);
    Reaper reaper{game};
    const std::string x = "DISPLAY=" + display.name() + " timeout 10 xdotool ";
    const std::string id = gameWindow(x);
    ASSERT_FALSE(id.empty()) << "no window appeared\n" << slurp(log);
    const unsigned long window = std::stoul(id);

    struct Size {
        int w, h;
    };
    for (const Size size : {Size{0, 0}, Size{900, 700}, Size{300, 1000}}) {
        if (size.w > 0) // at the display's corner: only a window wholly on it can be read
            command(x + "windowmove " + id + " 0 0 windowsize " + id + " " + std::to_string(size.w) + " " +
                    std::to_string(size.h));
        int w = 0, h = 0;
        for (int i = 0; i < 50 && (w <= 0 || (size.w > 0 && (w != size.w || h != size.h))); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(50ms);
            windowSize(x, id, w, h);
        }
        ASSERT_GT(w, 0);
        if (size.w > 0) {
            EXPECT_EQ(w, size.w);
            EXPECT_EQ(h, size.h);
        }
        EXPECT_EQ(notShown(display.name(), window, blueOverRed(w, h)), "") << "window " << w << " x " << h;
    }
    ASSERT_TRUE(requestClose(display.name(), window));
    EXPECT_EQ(waitFor(game, 5000ms), 0) << slurp(log);
}

// [SECTION] The fixed clock under load

// The frame of the first line of a trace file that holds `needle`; -1 when none does.
long frameOf(const std::string& trace, const std::string& needle) {
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) == std::string::npos)
            continue;
        const size_t at = line.find("\"frame\":");
        return at == std::string::npos ? -1 : std::stol(line.substr(at + 8));
    }
    return -1;
}

// A core this process may run on, picked by `n` among them, so that parallel tests
// load different cores.
int coreFor(size_t n) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cores.push_back(c);
    return cores.empty() ? 0 : cores[n % cores.size()];
}

class LoadedWindow : public testing::TestWithParam<std::string> {};

// A recorded solution played in the real window, with the game and a busy loop pinned
// to the same core (so that drawing falls far behind), wins at the very frame it wins
// headless: the window's game frames are the fixed 1/60 s ones of `quirk run`, however
// late its pictures come. These are the levels whose timing broke at other frame rates.
TEST_P(LoadedWindow, ARecordedSolutionWinsAtTheSameFrameAsHeadless) {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/taskset"))
        GTEST_SKIP() << "Xvfb and taskset are needed (tools/setup.sh --test installs Xvfb)";
#ifdef __SANITIZE_ADDRESS__
    // An unoptimised checked build on half a core draws a picture every second or so: the
    // game would crawl at its cap of frames per picture for many minutes. The clock is the
    // same code in every build; the optimised build proves it.
    GTEST_SKIP() << "too slow to play whole levels in real time under AddressSanitizer";
#endif
    const std::string level = GetParam();
    const std::string input = std::string(QUIRK_TEST_DATA) + "/solutions/" + level + ".txt";
    TempLevels lv;
    const std::string log = lv.path("x.log"), headless = lv.path("headless.jsonl"),
                      windowed = lv.path("window.jsonl");
    const std::string won = R"("path":"/Canvas/WinPanel","value":true)";
    constexpr int kFrames = 60 * 45; // the slowest level wins 30 s in

    // Headless first: where it wins.
    const pid_t run = spawn({QUIRK_BINARY, "run", "--levels", QUIRK_LEVELS_DIR, "--scene", level, "--input",
                             input, "--seed", "7", "--frames", std::to_string(kFrames), "--trace", headless},
                            {}, log);
    ASSERT_EQ(waitFor(run, 60000ms), 0) << slurp(log);
    const long winFrame = frameOf(slurp(headless), won);
    ASSERT_GT(winFrame, 0) << "level " << level << " is not won headless";

    VirtualDisplay display(log);
    ASSERT_TRUE(display.ok()) << slurp(log);
    const std::string core = std::to_string(coreFor(std::hash<std::string>{}(level)));
    // The busy loop and the game share the core; each gets about half of it.
    const pid_t busy =
        spawn({"/usr/bin/taskset", "-c", core, "/bin/sh", "-c", "while :; do :; done"}, {}, log);
    ASSERT_GT(busy, 0);
    Reaper busyReaper{busy};
    std::vector<std::string> env{"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                                 "XDG_DATA_HOME=" + lv.path("data"), "XDG_CACHE_HOME=" + lv.path("cache"),
                                 "QUIRK_SPEECH_HOST=speech.invalid"};
    const auto started = std::chrono::steady_clock::now();
    const pid_t game =
        spawn({"/usr/bin/taskset", "-c", core, QUIRK_BINARY, "play", "--levels", QUIRK_LEVELS_DIR, "--scene",
               level, "--input", input, "--seed", "7", "--prefs", lv.path("prefs.db"), "--frames",
               std::to_string(winFrame + 2), "--trace", windowed},
              env, log);
    ASSERT_GT(game, 0);
    Reaper gameReaper{game};
    // Under load the game runs slower than real time (the clock's cap): give it room.
    EXPECT_EQ(waitFor(game, std::chrono::milliseconds(winFrame * 1000 / 60 * 6 + 30000)), 0) << slurp(log);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string trace = slurp(windowed);
    EXPECT_EQ(frameOf(trace, won), winFrame)
        << "level " << level << ", " << seconds << " s for " << winFrame << " frames\n"
        << slurp(log);
    EXPECT_EQ(frameOf(trace, R"("path":"/Canvas/LosePanel","value":true)"), -1);
    EXPECT_EQ(frameOf(trace, R"("path":"/Canvas/Cross","value":true)"), -1);
    // How far behind the pictures fell (about 2.4 times real time on a 15-core machine):
    // told, not judged, since it depends on the machine.
    RecordProperty("seconds_per_game_second", std::to_string(seconds * 60.0 / double(winFrame)));
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadedWindow, testing::Values("11", "14", "20", "21", "23"),
                         [](const testing::TestParamInfo<std::string>& p) { return "Level" + p.param; });

} // namespace
} // namespace quirk::test
#endif
