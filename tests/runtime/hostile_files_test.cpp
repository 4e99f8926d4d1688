// Files written to hurt: numbers beyond range, nesting thousands deep, prefabs that fan
// out to millions of objects, names that leave the levels folder, special files, a trace
// that cannot be written. Each is a clear error naming the file and place, never an
// abort, a hang or a machine eaten.
#include "runtime/limits.h"
#include "runtime/prefs.h"
#include "runtime/resources.h"
#include "runtime/scene_file.h"
#include "runtime/session.h"
#include "runtime/text.h"
#include "tests/support/child.h"
#include "tests/support/fixture.h"

#include <csignal>
#include <sys/resource.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <thread>

namespace quirk::test {
namespace {

// Writes faulty or oversized level files into temporary folders and checks how the quirk command
// and the runtime's own readers answer them. Most tests start the command through runQuirk and
// compare its exit code and captured text: run gives 2 when it refuses, check gives 1 when it has
// findings. One table of scenes feeds two tests, so run and check must name the same file and
// place for each case. The other tests call the parser, the scripted input, the image header
// reader or a Game directly, where the result can be looked at without going through the command.
std::string nested(int depth) {
    std::string s = R"({"objects": [)";
    // Each level opens two brackets, an object and its children array, so nested(14000) is 28002
    // deep with the outer pair.
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// Ten instances of the next prefab in each of six prefabs: a million objects.
void fanOut(TempLevels& lv) {
    // f0 to f5 each hold ten of the next and f6 is a plain leaf, so the chain ends. The files stay
    // tiny, and the 10^6 leaves appear only when f0 is expanded.
    for (int i = 0; i < 6; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids +=
                std::string(k ? "," : "") + R"({"name": "c", "prefab": "f)" + std::to_string(i + 1) + "\"}";
        lv.prefab("f" + std::to_string(i), R"({"name": "f", "children": [)" + kids + "]}");
    }
    lv.prefab("f6", R"({"name": "leaf"})");
}

// `levels` parents of scale 1e6, the innermost holding the given components.
std::string nestedScales(int levels, const std::string& components) {
    // The body keeps its own scale, so its world scale is 1e6 to the power of levels: 1e12 for
    // two, 1e18 for three.
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        s += R"({"name": "p", "scale": [1e6, 1e6, 1e6], "children": [)";
    s += R"({"name": "body", "components": [)" + components + "]}";
    for (int i = 0; i < levels; ++i)
        s += "]}";
    return s + "]}";
}

struct Hostile {
    std::string name;  // the scene
    std::string json;  // its text
    std::string where; // the place the error names
    std::string what;  // part of the message
};

std::vector<Hostile> hostileScenes() {
    // Larger than the biggest double, about 1.8e308, so this integer does not fit even as a
    // floating-point number.
    const std::string digits(400, '9');
    // Numbers no double can hold fail in the parser and are placed by line and column, the column
    // being the number's last character: 1e309 ends at 45, and the minus sign moves it to 46.
    // Numbers that parse but are too big for their field are placed by JSON path. The world sizes
    // are products: nestedScales is 1e18 times radius 100, or 1e20; nestedBox is 1e12 times half
    // of width 10, or 5e12. farBody lands near 1e6 - 1e6 * 1e6, about -1e12.
    return {
        {"overflow", R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})", "line 1, column 45",
         "number out of range"},
        {"underflow", R"({"objects": [{"name": "A", "position": [-1e309, 0, 0]}]})", "line 1, column 46",
         "number out of range"},
        {"longInteger",
         R"({"objects": [{"name": "A", "components": [{"type": "ok", "answer": )" + digits + "}]}]}",
         "line 1", "number out of range"},
        {"deep", nested(14000), "line 1", "nested more than"},
        {"hugeRadius",
         R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider2D", "radius": 1e20}]}]})",
         "/objects/0/components/0/radius", "number out of range"},
        {"hugeScale", R"({"objects": [{"name": "A", "scale": [1e20, 1e20, 1]}]})", "/objects/0/scale/0",
         "number out of range"},
        {"farAway", R"({"objects": [{"name": "A", "position": [3e38, 0, 0]}]})", "/objects/0/position/0",
         "number out of range"},
        {"hugeMass", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "mass": 1e38}]}]})",
         "/objects/0/components/0/mass", "number out of range"},
        {"hugeGravity",
         R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "gravityScale": 1e38}]}]})",
         "/objects/0/components/0/gravityScale", "number out of range"},
        {"absolutePrefab", R"({"objects": [{"name": "A", "prefab": "/etc/passwd"}]})", "/objects/0/prefab",
         "a prefab name is a file name inside prefabs/"},
        {"upPrefab", R"({"objects": [{"name": "A", "prefab": "../scenes/overflow"}]})", "/objects/0/prefab",
         "a prefab name is a file name inside prefabs/"},
        {"nulPrefab", R"({"objects": [{"name": "A", "prefab": "good\u0000x"}]})", "/objects/0/prefab",
         "a prefab name is a file name inside prefabs/"},
        {"fanOut", R"({"objects": [{"name": "A", "prefab": "f0"}]})", "/objects/0/prefab",
         "expands to more than " + std::to_string(limits::kSceneObjects) + " objects"},
        {"selfHolding", R"({"objects": [{"name": "A", "prefab": "loop"}]})", "/children/0/prefab",
         "prefab \"loop\" holds itself"},
        // Each number in range, their product not: the size the physics engine would get.
        {"nestedScales",
         nestedScales(3, R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 100})"),
         "/objects/0/children/0/children/0/children/0/components/1", "world size 1e+20 is beyond"},
        {"nestedBox", nestedScales(2, R"({"type": "BoxCollider2D", "size": [10, 4]})"),
         "/objects/0/children/0/children/0/components/0", "world size 5e+12 is beyond"},
        {"nestedSphere", nestedScales(2, R"({"type": "Rigidbody3D"}, {"type": "SphereCollider"})"),
         "/objects/0/children/0/children/0/components/1", "world size 5e+11 is beyond"},
        {"farBody",
         R"({"objects": [{"name": "A", "position": [1e6, 0, 0], "scale": [1e6, 1, 1], "children": [
             {"name": "B", "position": [-1e6, 0, 0], "components": [{"type": "Rigidbody2D"}]}]}]})",
         "/objects/0/children/0/components/0", "is beyond 1e+06"},
        // A prefab instance scaled by its overrides is checked as built, not as written.
        {"scaledInstance",
         R"({"objects": [{"name": "P", "scale": [1e6, 1e6, 1], "children": [{"name": "A", "prefab": "ball",
             "overrides": {".": {"scale": [1e6, 1e6, 1]}}}]}]})",
         "/components/0", "world size 5e+11 is beyond"},
    };
}

// Puts all the cases and the prefabs they use in one folder, so a run picks its case by scene name
// while a single check meets them all together.
struct HostileScenes : ::testing::Test {
    TempLevels lv;
    std::vector<Hostile> cases = hostileScenes();
    void SetUp() override {
        fanOut(lv);
        lv.prefab("good", R"({"name": "G"})");
        lv.prefab("ball", R"({"name": "ball", "components": [{"type": "CircleCollider2D"}]})");
        // The prefab holds itself ten times, yet the expected place is child 0: the first such
        // reference is enough to refuse it.
        std::string loop;
        for (int k = 0; k < 10; ++k)
            loop += std::string(k ? "," : "") + R"({"name": "c", "prefab": "loop"})";
        lv.prefab("loop", R"({"name": "loop", "children": [)" + loop + "]}");
        for (const Hostile& h : cases)
            lv.scene(h.name, h.json);
    }
    // A fault is reported in the file whose text holds it. For these two cases that is the prefab,
    // so their where is a path inside the prefab and not inside the scene.
    std::string fileOf(const Hostile& h) const {
        return h.name == "selfHolding"      ? lv.path("prefabs/loop.json")
               : h.name == "scaledInstance" ? lv.path("prefabs/ball.json")
                                            : lv.path("scenes/" + h.name + ".json");
    }
};

TEST_F(HostileScenes, RunExitsWithOneLineNamingFileAndPlace) {
    for (const Hostile& h : cases) {
        std::string err;
        const int code =
            runQuirk("run --levels " + lv.dir() + " --frames 1 --scene " + h.name, nullptr, &err);
        EXPECT_EQ(code, 2) << h.name << ": " << err;
        EXPECT_NE(err.find(fileOf(h) + ": " + h.where), std::string::npos) << h.name << ": " << err;
        EXPECT_NE(err.find(h.what), std::string::npos) << h.name << ": " << err;
        // Exactly one line end, so the message is neither split nor followed by further complaints
        // about the same scene.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << h.name << ": " << err;
    }
}

TEST_F(HostileScenes, CheckReportsEveryOneAndEnds) {
    std::string out;
    // One call covers the whole folder, so a case that stopped the check early would leave the
    // later ones out of the output.
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    for (const Hostile& h : cases)
        EXPECT_NE(out.find(fileOf(h) + ": " + h.where), std::string::npos) << h.name << "\n"
                                                                           << out.substr(0, 2000);
    // The fan-out prefab is told on its own as well, and a prefab's fault once, not per instance.
    EXPECT_NE(out.find(lv.path("prefabs/f0.json") + ": /prefab: expands to more than"), std::string::npos);
    // The table has nineteen cases. The bound leaves room for the prefabs' own findings, but not
    // for a line per instance in a fan-out of a million.
    EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 60) << out.substr(0, 2000);
}

TEST(HostileFiles, ParseErrorsAreOneCleanLine) {
    json j;
    std::string error;
    ASSERT_FALSE(parseJson("{\"a\": [1, 2,\n  ]}", j, error));
    EXPECT_EQ(error, "line 2, column 3: unexpected ']'; expected '[', '{', or a literal");
    ASSERT_FALSE(parseJson("{\"a\": tru}", j, error));
    // Found at position 0, so the message begins with the place.
    EXPECT_EQ(error.find("line 1, column"), 0u) << error;
    // These two phrases belong to the JSON library's own error text and must not show through.
    EXPECT_EQ(error.find("last read"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    // Nesting within the limit parses.
    std::string ok(limits::kJsonDepth, '[');
    ok += std::string(limits::kJsonDepth, ']');
    EXPECT_TRUE(parseJson(ok, j, error)) << error;
    // One bracket more than the limit. The error points at the first bracket that goes too deep,
    // which is column kJsonDepth + 1.
    EXPECT_FALSE(parseJson("[" + ok + "]", j, error));
    EXPECT_EQ(error, "line 1, column " + std::to_string(limits::kJsonDepth + 1) + ": nested more than " +
                         std::to_string(limits::kJsonDepth) + " levels deep");
}

TEST(HostileFiles, BuildListNamesStayInsideTheLevelsFolder) {
    // The third name holds a NUL after the "a". Used as a C string it would end there and quietly
    // mean scene a, which exists.
    const std::vector<std::pair<std::string, std::string>> lists = {
        {R"({"scenes": ["../../outside/scene"]})", "/scenes/0: a scene name is a file name inside scenes/"},
        {R"({"scenes": ["a", "/abs/path/x"]})", "/scenes/1: a scene name is a file name inside scenes/"},
        {R"({"scenes": ["a\u0000b"]})", "/scenes/0: a scene name is a file name inside scenes/"},
        {R"({"scenes": []})", "/scenes: the build list names no scene"},
    };
    for (const auto& [text, message] : lists) {
        TempLevels lv;
        lv.scene("a", R"({"objects": []})");
        // The temporary stream closes at the end of this statement, so the command started next
        // sees the whole text.
        std::ofstream(lv.path("build.json"), std::ios::trunc) << text;
        std::string out, err;
        EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1) << text;
        EXPECT_NE(out.find(lv.path("build.json") + ": " + message), std::string::npos) << text << "\n" << out;
        // No --scene is given, so run depends on the build list and has to refuse it as well.
        EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --frames 1", nullptr, &err), 2) << text;
    }
    // A scene asked for by name never leaves scenes/ either.
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    std::string err;
    // Joined to the scenes folder, this name would lead to build.json one level up.
    EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --frames 1 --scene ../build", nullptr, &err), 2);
}

TEST(HostileFiles, OnlyRegularFilesAreRead) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    const std::string fifo = lv.path("scenes/fifo.json");
    // Opening a FIFO to read blocks until someone opens it to write, and nobody does here, so a
    // check that opened it would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The link has an ordinary scene name but leads to a device that never ends, so the test has
    // to be on what the link points to.
    ASSERT_EQ(symlink("/dev/zero", lv.path("scenes/zero.json").c_str()), 0);
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1); // ends: the FIFO is not opened
    EXPECT_NE(out.find(fifo + ": /: cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find(lv.path("scenes/zero.json") + ": /: cannot be read"), std::string::npos) << out;
    // A folder is refused in the same way as a special file.
    EXPECT_FALSE(readFile(lv.dir()));
    EXPECT_FALSE(readFile(fifo));
}

// An input script is read as a stream: an empty device and a pipe (what a process
// substitution gives) play; a folder, or a device that never ends, is refused.
TEST(HostileFiles, InputScriptsAreStreamsButNotFolders) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    const std::string pipe = lv.path("script.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Needs its own thread, because the open blocks until a reader comes and runQuirk starts that
    // reader only further down.
    std::thread writer([&] {
        std::ofstream(pipe) << "2 tap-on /Nowhere\n"; // opens once the game reads
    });
    // Each input with its expected exit code: 0 when the script plays, 2 when it is refused.
    const std::pair<std::string, int> cases[] = {
        {pipe, 0}, {"/dev/null", 0}, {lv.dir(), 2}, {"/dev/zero", 2}};
    for (const auto& [input, code] : cases) {
        std::string out, err;
        EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --scene a --frames 3 --trace - --input " + input,
                           &out, &err),
                  code)
            << input << ": " << err;
        if (code == 2) {
            EXPECT_NE(err.find(input + ": cannot be read"), std::string::npos) << err;
        }
        if (input == pipe) {
            // The complaint about the missing object shows that the line came through the pipe. It
            // is not an error of the run, which still exits 0.
            EXPECT_NE(out.find("input line 1: no object at /Nowhere"), std::string::npos)
                << out.substr(0, 800);
            // Lets the writer go should the game never have opened the pipe.
            close(open(pipe.c_str(), O_RDONLY | O_NONBLOCK));
        }
    }
    // Must be reached on every path, since destroying a thread that is still joinable ends the
    // process. That is why the checks after its start are EXPECT and not ASSERT, which would
    // return early.
    writer.join();
}

TEST(HostileFiles, ATraceThatCannotBeWrittenExitsTwo) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    std::string err;
    // /dev/full can be opened but refuses what is written to it, so the failure shows only once
    // trace data goes out.
    EXPECT_EQ(
        runQuirk("run --levels " + lv.dir() + " --scene a --frames 30 --trace /dev/full", nullptr, &err), 2);
    EXPECT_NE(err.find("quirk: /dev/full: cannot be written"), std::string::npos) << err;
}

TEST(HostileFiles, NamesFromFilesArePrintedEscaped) {
    // The first text needs its length of 18, or it would end at the NUL after four characters. A
    // backslash is doubled so that a literal \x00 in a name cannot be mistaken for an escaped NUL.
    // The \x9b and 31m are separate literals because the compiler would otherwise read the digits
    // 31 as part of the hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("Nope\0 and the rest", 18), "Nope\\x00 and the rest"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"caf\xc3\xa9 \xe7\x8c\xab", "caf\xc3\xa9 \xe7\x8c\xab"}, // UTF-8 stays
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},      // C1 CSI
        {"a\\x00", "a\\\\x00"}, // no forging an escape
        {"\xff\xc3", "\\xff\\xc3"},
        {"\x7f", "\\x7f"},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(printable(raw), shown) << shown;
    // Through the command: the whole message arrives, and no escape reaches the terminal.
    TempLevels lv;
    lv.scene("a",
             R"({"objects": [{"name": "A", "components": [{"type": "Nope\u0000 and the \u001b[2Jrest"}]}]})");
    std::string out, err;
    EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --scene a --frames 1", nullptr, &err), 2);
    EXPECT_NE(err.find("unknown component type \"Nope\\x00 and the \\x1b[2Jrest\""), std::string::npos)
        << err;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    EXPECT_NE(out.find("Nope\\x00 and the \\x1b[2Jrest"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    // Here the name comes from the command line instead of a file: the shell runs printf, which
    // turns \033 into a real escape character.
    EXPECT_EQ(
        runQuirk("run --levels " + lv.dir() + " --scene \"$(printf '\\033[2Jx')\" --frames 1", nullptr, &err),
        2);
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

// A check whose findings cannot be written fails, as a trace that cannot be written does.
TEST(HostileFiles, ACheckThatCannotBeWrittenFails) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    std::string err;
    // The shell redirects the findings to the full device. The one scene is plain and empty, and
    // the code is 2 for the failed write, not the 1 that stands for findings.
    EXPECT_EQ(runQuirk("check " + lv.dir() + " >/dev/full", nullptr, &err), 2);
    EXPECT_NE(err.find("quirk: check: the findings could not be written"), std::string::npos) << err;
}

// A script of many lines for frames never reached costs the frames nothing, and lines
// written out of frame order are still fed in their frames.
TEST(HostileFiles, ScriptLinesAreLookedAtOnceEach) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("a");
    // Looking at all 400000 lines in each of the 2400 frames below would make 960 million looks.
    std::vector<InputEvent> events(400000);
    for (InputEvent& e : events)
        e.frame = 1000000, e.kind = InputEvent::Kind::move;
    InputEvent press, move;
    press.frame = 3, press.kind = InputEvent::Kind::press, press.at = Vec2(10, 10);
    move.frame = 5, move.kind = InputEvent::Kind::move, move.at = Vec2(20, 20);
    // Frame 5's line stands first in the list, so feeding in file order would hold back or
    // misplace the press for frame 3.
    events.insert(events.begin(), {move, press}); // frame 5's line before frame 3's
    ScriptedInput script(std::move(events));
    Input& in = run.game().input();
    // Stands in for the game's loop: the script is applied, the input is read, and endFrame()
    // closes the frame before the next one.
    for (uint64_t f = 1; f <= 2400; ++f) {
        script.apply(run.game(), f);
        if (f == 3) {
            EXPECT_TRUE(in.pressedThisFrame() && in.pointer() == Vec2(10, 10));
        }
        if (f == 5) {
            EXPECT_EQ(in.pointer(), Vec2(20, 20));
        }
        in.endFrame();
    }
    // Just the press and the move. The lines for frame 1000000 must not be counted at all.
    EXPECT_EQ(script.looked(), 2u);
}

// Few objects but much data in each: a prefab of a long line used many times is refused
// by the data it would copy, before it is copied.
TEST(HostileFiles, PrefabFanOutIsLimitedByTheDataItCopies) {
    TempLevels lv;
    std::string points;
    // 5000 points of three numbers make 15000 values in one prefab. Used 300 times that is 4.5
    // million values from only 300 objects, so a limit on objects alone would not notice.
    for (int i = 0; i < 5000; ++i)
        points += std::string(i ? "," : "") + "[" + std::to_string(i) + ", 1, 0]";
    lv.prefab("line",
              R"({"name": "line", "components": [{"type": "LineRenderer", "points": [)" + points + "]}]}");
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += std::string(i ? "," : "") + R"({"name": "l", "prefab": "line"})";
    lv.scene("a", R"({"objects": [)" + many + "]}");
    // Two uses copy about 30000 values, which is allowed. This shows that the size of the prefab
    // itself is not what gets refused.
    lv.scene("few", R"({"objects": [{"name": "l", "prefab": "line"}, {"name": "m", "prefab": "line"}]})");
    std::string err, out;
    EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --scene a --frames 1", nullptr, &err), 2);
    EXPECT_NE(err.find("/prefab: expands to more than " + std::to_string(limits::kSceneData) + " values"),
              std::string::npos)
        << err;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    EXPECT_NE(out.find(lv.path("scenes/a.json")), std::string::npos) << out;
    // check must blame the scene with 300 uses and leave this one out.
    EXPECT_EQ(out.find(lv.path("scenes/few.json")), std::string::npos) << out;
    EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --scene few --frames 1", nullptr, &err), 0) << err;
}

// The sizes image headers claim, as `quirk check` reads them before any decoder runs.
TEST(HostileFiles, ImageHeadersTellTheirSize) {
    // Lengths are given because the bytes contain zeros, which would otherwise end the string.
    // JPEG keeps the height before the width, which is why its case expects 30000 by 40000 and the
    // others the reverse.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08", 13) +
                             std::string("\x9c\x40\x75\x30\x03", 5);
    struct Case {
        const char* name;
        std::string bytes;
        int64_t w, h;
    };
    // No pixel data follows any of these headers, so the size must come from the header alone. The
    // bmp height is stored as a negative number, the format's mark for rows running top to bottom,
    // and must come back positive. In the svg, width and height win over the viewBox, with a px
    // unit, spaces around the equals sign and either kind of quote accepted.
    const Case cases[] = {
        {"pnm with a comment", "P5\n# made by hand\n40000 30000\n255\n", 40000, 30000},
        {"gif", std::string("GIF89a\x40\x9c\x30\x75", 10), 40000, 30000},
        {"qoi", std::string("qoif\x00\x00\x9c\x40\x00\x00\x75\x30", 12), 40000, 30000},
        {"jpeg", jpeg, 30000, 40000},
        {"bmp upside up",
         std::string("BM") + std::string(16, '\0') + std::string("\x40\x9c\x00\x00\xd0\x8a\xff\xff", 8),
         40000, 30000},
        {"svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1" width = "40000px" height='30000'>)",
         40000, 30000},
    };
    for (const Case& c : cases) {
        int64_t w = 0, h = 0;
        ASSERT_TRUE(imageHeaderSize(c.bytes, w, h)) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
    int64_t w = 0, h = 0;
    // Bytes that match no known header give false instead of a made-up size.
    EXPECT_FALSE(imageHeaderSize("not an image", w, h));
}

// A full disk: the write is kept in memory, told once on the log and in the trace as
// unsaved, and reaches the file once there is room again.
TEST(HostileFiles, AFullDiskLosesNoProgress) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    const std::string store = lv.path("prefs.db");
    // Runs in a child process because the file size limit and the signal setting apply to a whole
    // process and would disturb the other tests. The returned text is the first thing that went
    // wrong, and an empty one means success.
    std::string failure = inChild([&]() -> std::string {
        GameOptions o;
        o.levelsDir = lv.dir();
        o.prefsPath = store;
        Game game(o);
        game.trace().open(nullptr, true);
        // Written while there is still room, so it becomes the first of the three pref records
        // counted below.
        game.setInt("3", 1);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        // Only the soft limit drops. The hard limit stays as it was, so the process may raise the
        // soft one again later.
        tight.rlim_cur = 0;
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &tight) != 0)
            return "setrlimit failed";
        game.setString("file", std::string(1 << 16, 'x'));
        game.setInt("4", 1);
        auto prefs = game.trace().of("pref");
        // value() falls back to true when the key is absent, so both later records must say saved:
        // false outright.
        if (prefs.size() != 3 || prefs[1].value("saved", true) || prefs[2].value("saved", true))
            return "trace does not say the writes were not saved";
        // Two writes have failed by now, but only one log line may exist.
        if (game.trace().of("log").size() != 1)
            return "the failure is not told exactly once";
        if (game.getInt("4") != 1)
            return "the value is not kept";
        setrlimit(RLIMIT_FSIZE, &original);
        // The first write with room again. It has to carry the values held back in memory along
        // with its own.
        game.setInt("5", 1);
        // A record of a write that reached the file has no saved key.
        if (game.trace().of("pref").back().contains("saved"))
            return "the retry is still unsaved";
        return "";
    });
    EXPECT_EQ(failure, "");
    // Opened in the parent after the child's work, so these values can only come from the file.
    // Both were set while nothing could be written.
    auto reopened = PrefsStore::open(store, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("4"), 1);
    EXPECT_EQ(reopened->getString("file").size(), size_t(1 << 16));
}

} // namespace
} // namespace quirk::test
