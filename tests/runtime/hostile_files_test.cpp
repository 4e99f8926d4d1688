// Files written to hurt: numbers beyond range, nesting thousands deep, prefabs that fan
// out to millions of objects, names that leave the levels folder, special files, a trace
// that cannot be written. Each is a clear error naming the file and place, never an
// abort, a hang or a machine eaten.
#include "runtime/limits.h"
#include "runtime/prefs.h"
#include "runtime/scene_file.h"
#include "tests/support/child.h"
#include "tests/support/fixture.h"

#include <csignal>
#include <sys/resource.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>

namespace quirk::test {
namespace {

std::string nested(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// Ten instances of the next prefab in each of six prefabs: a million objects.
void fanOut(TempLevels& lv) {
    for (int i = 0; i < 6; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids +=
                std::string(k ? "," : "") + R"({"name": "c", "prefab": "f)" + std::to_string(i + 1) + "\"}";
        lv.prefab("f" + std::to_string(i), R"({"name": "f", "children": [)" + kids + "]}");
    }
    lv.prefab("f6", R"({"name": "leaf"})");
}

struct Hostile {
    std::string name;  // the scene
    std::string json;  // its text
    std::string where; // the place the error names
    std::string what;  // part of the message
};

std::vector<Hostile> hostileScenes() {
    const std::string digits(400, '9');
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
    };
}

struct HostileScenes : ::testing::Test {
    TempLevels lv;
    std::vector<Hostile> cases = hostileScenes();
    void SetUp() override {
        fanOut(lv);
        lv.prefab("good", R"({"name": "G"})");
        std::string loop;
        for (int k = 0; k < 10; ++k)
            loop += std::string(k ? "," : "") + R"({"name": "c", "prefab": "loop"})";
        lv.prefab("loop", R"({"name": "loop", "children": [)" + loop + "]}");
        for (const Hostile& h : cases)
            lv.scene(h.name, h.json);
    }
    std::string fileOf(const Hostile& h) const {
        return h.name == "selfHolding" ? lv.path("prefabs/loop.json") : lv.path("scenes/" + h.name + ".json");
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
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << h.name << ": " << err;
    }
}

TEST_F(HostileScenes, CheckReportsEveryOneAndEnds) {
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    for (const Hostile& h : cases)
        EXPECT_NE(out.find(fileOf(h) + ": " + h.where), std::string::npos) << h.name << "\n"
                                                                           << out.substr(0, 2000);
    // The fan-out prefab is told on its own as well, and a prefab's fault once, not per instance.
    EXPECT_NE(out.find(lv.path("prefabs/f0.json") + ": /prefab: expands to more than"), std::string::npos);
    EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 60) << out.substr(0, 2000);
}

TEST(HostileFiles, ParseErrorsAreOneCleanLine) {
    json j;
    std::string error;
    ASSERT_FALSE(parseJson("{\"a\": [1, 2,\n  ]}", j, error));
    EXPECT_EQ(error, "line 2, column 3: unexpected ']'; expected '[', '{', or a literal");
    ASSERT_FALSE(parseJson("{\"a\": tru}", j, error));
    EXPECT_EQ(error.find("line 1, column"), 0u) << error;
    EXPECT_EQ(error.find("last read"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    // Nesting within the limit parses.
    std::string ok(limits::kJsonDepth, '[');
    ok += std::string(limits::kJsonDepth, ']');
    EXPECT_TRUE(parseJson(ok, j, error)) << error;
    EXPECT_FALSE(parseJson("[" + ok + "]", j, error));
    EXPECT_EQ(error, "line 1, column " + std::to_string(limits::kJsonDepth + 1) + ": nested more than " +
                         std::to_string(limits::kJsonDepth) + " levels deep");
}

TEST(HostileFiles, BuildListNamesStayInsideTheLevelsFolder) {
    const std::vector<std::pair<std::string, std::string>> lists = {
        {R"({"scenes": ["../../outside/scene"]})", "/scenes/0: a scene name is a file name inside scenes/"},
        {R"({"scenes": ["a", "/abs/path/x"]})", "/scenes/1: a scene name is a file name inside scenes/"},
        {R"({"scenes": ["a\u0000b"]})", "/scenes/0: a scene name is a file name inside scenes/"},
        {R"({"scenes": []})", "/scenes: the build list names no scene"},
    };
    for (const auto& [text, message] : lists) {
        TempLevels lv;
        lv.scene("a", R"({"objects": []})");
        std::ofstream(lv.path("build.json"), std::ios::trunc) << text;
        std::string out, err;
        EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1) << text;
        EXPECT_NE(out.find(lv.path("build.json") + ": " + message), std::string::npos) << text << "\n" << out;
        EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --frames 1", nullptr, &err), 2) << text;
    }
    // A scene asked for by name never leaves scenes/ either.
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    std::string err;
    EXPECT_EQ(runQuirk("run --levels " + lv.dir() + " --frames 1 --scene ../build", nullptr, &err), 2);
}

TEST(HostileFiles, OnlyRegularFilesAreRead) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    const std::string fifo = lv.path("scenes/fifo.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", lv.path("scenes/zero.json").c_str()), 0);
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1); // ends: the FIFO is not opened
    EXPECT_NE(out.find(fifo + ": /: cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find(lv.path("scenes/zero.json") + ": /: cannot be read"), std::string::npos) << out;
    for (const std::string& input : {lv.dir(), fifo}) {
        std::string err;
        EXPECT_EQ(
            runQuirk("run --levels " + lv.dir() + " --scene a --frames 1 --input " + input, nullptr, &err),
            2);
        EXPECT_NE(err.find(input + ": cannot be read"), std::string::npos) << err;
    }
    EXPECT_FALSE(readFile(lv.dir()));
    EXPECT_FALSE(readFile(fifo));
}

TEST(HostileFiles, ATraceThatCannotBeWrittenExitsTwo) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    std::string err;
    EXPECT_EQ(
        runQuirk("run --levels " + lv.dir() + " --scene a --frames 30 --trace /dev/full", nullptr, &err), 2);
    EXPECT_NE(err.find("quirk: /dev/full: cannot be written"), std::string::npos) << err;
}

// A full disk: the write is kept in memory, told once on the log and in the trace as
// unsaved, and reaches the file once there is room again.
TEST(HostileFiles, AFullDiskLosesNoProgress) {
    TempLevels lv;
    lv.scene("a", R"({"objects": []})");
    const std::string store = lv.path("prefs.db");
    std::string failure = inChild([&]() -> std::string {
        GameOptions o;
        o.levelsDir = lv.dir();
        o.prefsPath = store;
        Game game(o);
        game.trace().open(nullptr, true);
        game.setInt("3", 1);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        tight.rlim_cur = 0;
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &tight) != 0)
            return "setrlimit failed";
        game.setString("file", std::string(1 << 16, 'x'));
        game.setInt("4", 1);
        auto prefs = game.trace().of("pref");
        if (prefs.size() != 3 || prefs[1].value("saved", true) || prefs[2].value("saved", true))
            return "trace does not say the writes were not saved";
        if (game.trace().of("log").size() != 1)
            return "the failure is not told exactly once";
        if (game.getInt("4") != 1)
            return "the value is not kept";
        setrlimit(RLIMIT_FSIZE, &original);
        game.setInt("5", 1);
        if (game.trace().of("pref").back().contains("saved"))
            return "the retry is still unsaved";
        return "";
    });
    EXPECT_EQ(failure, "");
    auto reopened = PrefsStore::open(store, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("4"), 1);
    EXPECT_EQ(reopened->getString("file").size(), size_t(1 << 16));
}

} // namespace
} // namespace quirk::test
