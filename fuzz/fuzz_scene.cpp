// Fuzzes the scene loader and checker: any bytes as a scene file, built into a running
// game and torn down again. Finds crashes, hangs and sanitizer reports.
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/scene_file.h"
#include "runtime/session.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace quirk;

namespace {

struct World {
    std::string dir;
    std::unique_ptr<Game> game;
    World() {
        registerGameTypes();
        char tmpl[] = "/tmp/quirk-fuzz-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/scenes");
        // The game's own prefabs and resources, so instances and sprites resolve.
        std::filesystem::create_directory_symlink(QUIRK_LEVELS_DIR "/prefabs", dir + "/prefabs");
        std::filesystem::create_directory_symlink(QUIRK_LEVELS_DIR "/resources", dir + "/resources");
        std::ofstream(dir + "/build.json") << R"({"scenes": ["f"]})";
        GameOptions o;
        o.levelsDir = dir;
        game = makeRunGame(o);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const std::string path = world.dir + "/scenes/f.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Game& game = *world.game;
    LoadContext ctx;
    ctx.resources = &game.resources();
    std::vector<GameObject*> roots;
    buildSceneFile(game, path, ctx, roots);
    for (auto it = game.roots().rbegin(); it != game.roots().rend();) {
        GameObject* o = it->get();
        ++it;
        game.destroy(o);
    }
    game.frame(0);
    // Loaded for real when it is valid: hooks run for a few frames.
    if (ctx.errors.empty() && game.startFile(path, nullptr))
        for (int i = 0; i < 3; ++i)
            game.frame(1.0f / 60.0f);
    return 0;
}
