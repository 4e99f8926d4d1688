/*
 * Gathers the load errors of a levels folder into one list: first the build list and the scene
 * files it names, then each scene file, then each prefab. All files are built in turn in one game
 * with shared resources, and what a file built is destroyed before the next is read. A problem in
 * one file does not stop the check of the others.
 */
#include "runtime/level_check.h"

#include "runtime/game.h"
#include "runtime/scene_file.h"
#include "runtime/session.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace quirk {

std::vector<LoadError> checkLevels(const std::string& levelsDir) {
    std::vector<LoadError> errors;
    GameOptions opts;
    opts.levelsDir = levelsDir;
    const std::unique_ptr<Game> made = makeRunGame(opts);
    Game& game = *made;
    std::vector<std::string> build;
    std::string err;
    if (!loadBuildList(levelsDir, build, err)) {
        // Splits "file: place: message" at its first two ": ". For "build.json: /scenes: bad", `a`
        // is 10 and `b2` is 19, which gives "build.json", "/scenes" and "bad".
        const size_t a = err.find(": ");
        const size_t b2 = err.find(": ", a + 2);
        errors.push_back({err.substr(0, a), err.substr(a + 2, b2 - a - 2), err.substr(b2 + 2)});
    }
    const std::string buildFile = (fs::path(levelsDir) / "build.json").string();
    if (err.empty() && build.empty()) // a game cannot start from an empty list
        errors.push_back({buildFile, "/scenes", "the build list names no scene"});
    for (size_t i = 0; i < build.size(); ++i)
        if (!fs::exists(sceneFilePath(levelsDir, build[i])))
            errors.push_back(
                {buildFile, "/scenes/" + std::to_string(i), "no scene file for \"" + build[i] + "\""});

    // Lists the .json files directly in a folder, sorted because directory order is unspecified
    // and the errors should come out the same each time. A missing folder sets `ec` and gives an
    // empty list.
    auto files = [](const fs::path& dir) {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".json")
                out.push_back(it->path());
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const auto& f : files(fs::path(levelsDir) / "scenes")) {
        LoadContext ctx;
        ctx.resources = &game.resources();
        ctx.checking = true;
        std::vector<GameObject*> roots;
        buildSceneFile(game, f.string(), ctx, roots);
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        // Walks all roots of the game, not just those in `roots`, and steps the iterator on before
        // the object is destroyed.
        for (auto it = game.roots().rbegin(); it != game.roots().rend();) {
            GameObject* o = it->get();
            ++it;
            game.destroy(o);
        }
        game.frame(0); // flush the destroys
    }
    for (const auto& f : files(fs::path(levelsDir) / "prefabs")) {
        LoadContext ctx;
        ctx.resources = &game.resources();
        ctx.checking = true;
        // Prefabs are asked for by name, so "coin.json" is built as "coin".
        GameObject* o = buildPrefabInstance(game, f.stem().string(), nullptr, ctx);
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        if (o)
            game.destroy(o);
        game.frame(0);
    }
    return errors;
}

} // namespace quirk
