/*
 * Builds throwaway levels folders and drives a game frame by frame, turning helper calls into
 * lines of an input script. The test's own files go into a folder through writeFile, and
 * build.json is generated from scenes_. Taps, presses and moves are queued through script() for
 * the next frame, so they have no effect until frames() or seconds() runs; those apply the events
 * first and step the game after. The remaining functions run the binary through a shell,
 * collecting both of its outputs, and read or renumber script files.
 */
#include "tests/support/fixture.h"

#include <algorithm>

#include "app/game_types.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quirk::test {

namespace {
void writeFile(const std::string& path, const std::string& bytes) {
    // Makes the missing parents too, so a resource such as "sounds/hush.wav" needs no folder
    // prepared. The stream below is a temporary, closed at the end of its statement, so the bytes
    // can be read back once this returns.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TempLevels::TempLevels() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/quirk-levels-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ + "/scenes");
    fs::create_directories(dir_ + "/prefabs");
    fs::create_directories(dir_ + "/resources");
    // Writes an empty list, so that build.json exists even before a scene is added.
    writeBuild();
}

TempLevels::~TempLevels() {
    // The error_code overload keeps a failed removal from throwing out of the destructor. Links
    // made by withGameAssets() are removed as links; the game's files behind them stay.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

TempLevels& TempLevels::scene(const std::string& name, const std::string& json) {
    writeFile(dir_ + "/scenes/" + name + ".json", json);
    scenes_.push_back(name);
    // After build() has fixed the list, a further scene gets its file but build.json is left as it
    // was.
    if (!explicitBuild_)
        writeBuild();
    return *this;
}

TempLevels& TempLevels::prefab(const std::string& name, const std::string& json) {
    writeFile(dir_ + "/prefabs/" + name + ".json", json);
    return *this;
}

TempLevels& TempLevels::resource(const std::string& path, const std::string& bytes) {
    writeFile(dir_ + "/resources/" + path, bytes);
    return *this;
}

TempLevels& TempLevels::build(const std::vector<std::string>& names) {
    explicitBuild_ = true;
    scenes_ = names;
    writeBuild();
    return *this;
}

void TempLevels::writeBuild() {
    std::string s = "{\"scenes\": [";
    // Scenes a and b give {"scenes": ["a", "b"]}. Names go in unescaped, so they must hold no
    // quotes or backslashes.
    for (size_t i = 0; i < scenes_.size(); ++i)
        s += (i ? ", \"" : "\"") + scenes_[i] + "\"";
    writeFile(dir_ + "/build.json", s + "]}\n");
}

TempLevels& TempLevels::withGameAssets() {
    const fs::path game = QUIRK_LEVELS_DIR;
    for (const auto& entry : fs::directory_iterator(game / "prefabs")) {
        // A prefab the test has already written keeps its place, so overrides go in before this
        // call; a later write to the same name would follow the link into the game's own folder.
        const fs::path to = fs::path(dir_) / "prefabs" / entry.path().filename();
        if (!fs::exists(to))
            fs::create_symlink(entry.path(), to);
    }
    for (const char* sub : {"ui", "art", "sounds"}) {
        const fs::path from = game / "resources" / sub;
        const fs::path to = fs::path(dir_) / "resources" / sub;
        // Each folder is linked as a whole: once a test has written its own file under
        // resources/ui, none of the game's ui files are linked.
        if (fs::exists(from) && !fs::exists(to))
            fs::create_directory_symlink(from, to);
    }
    return *this;
}

GameRun::GameRun(const std::string& levelsDir, uint32_t seed, std::string prefsPath) {
    registerGameTypes();
    GameOptions o;
    o.levelsDir = levelsDir;
    o.seed = seed;
    o.prefsPath = std::move(prefsPath);
    game_ = makeRunGame(o);
    game_->trace().open(nullptr, true);
}

GameRun::~GameRun() = default;

void GameRun::start(const std::string& scene) {
    // ASSERT leaves this helper, not the test that called it, which goes on with its next line.
    ASSERT_TRUE(game_->startAt(scene)) << game_->fatalError();
}

void GameRun::startIndex(int index) {
    ASSERT_TRUE(game_->startAt(index)) << game_->fatalError();
}

void GameRun::script(const std::string& text) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, events, error)) << error;
    // The new ScriptedInput replaces the old one, so it is given every event queued so far; with
    // the latest ones alone, events still waiting would be lost.
    pending_.insert(pending_.end(), events.begin(), events.end());
    script_ = std::make_unique<ScriptedInput>(pending_);
}

void GameRun::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        // The number of the frame about to run: with frameCount() at 0, the events of frame 1 are
        // applied before that frame is stepped.
        const uint64_t f = game_->frameCount() + 1;
        if (script_)
            script_->apply(*game_, f);
        game_->frame(dt);
        ASSERT_EQ(game_->fatalError(), "") << "at frame " << f;
    }
}

void GameRun::seconds(float s, float dt) {
    // The small slack saves an extra frame when summed frame times end a rounding error short of
    // the target.
    const double until = game_->clock() + double(s) - 1e-9;
    while (game_->clock() < until)
        frames(1, dt);
}

void GameRun::tap(const std::string& path) {
    // After frame 10 this queues "11 tap-on PATH".
    const uint64_t f = game_->frameCount() + 1;
    script(std::to_string(f) + " tap-on " + path + "\n");
}

void GameRun::pressAt(Vec2 p) {
    script(std::to_string(game_->frameCount() + 1) + " press " + std::to_string(p.x) + " " +
           std::to_string(p.y) + "\n");
}

void GameRun::moveTo(Vec2 p) {
    script(std::to_string(game_->frameCount() + 1) + " move " + std::to_string(p.x) + " " +
           std::to_string(p.y) + "\n");
}

void GameRun::release() {
    script(std::to_string(game_->frameCount() + 1) + " release\n");
}
void GameRun::back() {
    script(std::to_string(game_->frameCount() + 1) + " back\n");
}

GameObject& GameRun::at(const std::string& path) {
    GameObject* o = game_->find(path);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        throw Missing("no object at " + path); // ends the test: no reference to nothing
    }
    return *o;
}

std::string sceneOf(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

int GameRun::shownAt(const std::string& path) const {
    for (const auto& e : game_->trace().of("active"))
        if (e["path"] == path && e["value"] == true)
            return e["frame"].get<int>();
    return -1;
}

std::string GameRun::traceText() const {
    std::string s;
    for (const auto& e : game_->trace().events())
        s += e.dump() + "\n";
    return s;
}

int runQuirk(const std::string& args, std::string* out, std::string* err) {
    // popen gives one pipe, which carries stdout, so stderr goes through a file. The process id
    // keeps test processes running side by side apart.
    const std::string errFile = fs::temp_directory_path() / ("quirk-err-" + std::to_string(getpid()));
    // The shell splits `args`, so callers quote whatever holds spaces.
    const std::string cmd = std::string(QUIRK_BINARY) + " " + args + " 2>" + errFile;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    std::string o;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        o.append(buf, n);
    // Waits for the command to end, so the error file is complete when it is read below.
    const int status = pclose(p);
    if (out)
        *out = o;
    std::ifstream e(errFile);
    std::stringstream es;
    es << e.rdbuf();
    if (err)
        *err = es.str();
    fs::remove(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readScript(const std::string& name, uint64_t& lastFrame) {
    return readScriptFile(std::string(QUIRK_TEST_DATA) + "/solutions/" + name + ".txt", lastFrame);
}

std::string readScriptFile(const std::string& path, uint64_t& lastFrame) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    lastFrame = 0;
    std::istringstream lines(s.str());
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // stoull stops at the first character after the number, so "120 press 5 6" counts as 120;
        // a line that starts with no number throws. Taking the maximum means lines may come in any
        // order.
        lastFrame = std::max<uint64_t>(lastFrame, std::stoull(line.substr(start)));
    }
    return s.str();
}

std::string shiftedScript(const std::string& script, uint64_t offset, uint64_t& lastFrame) {
    std::istringstream in(script);
    std::string line, out;
    lastFrame = 0;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        size_t end = start;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        // With an offset of 100, "12 tap-on /A" becomes "112 tap-on /A": the digits are replaced
        // and the rest of the line, its leading space included, is copied as it stands.
        const uint64_t f = std::stoull(line.substr(start, end - start)) + offset;
        lastFrame = std::max(lastFrame, f);
        out += std::to_string(f) + line.substr(end) + "\n";
    }
    return out;
}

} // namespace quirk::test
