// Fuzzes input scripts all the way into the game: a script that parses is played on a
// level where the pointer drags bodies of the 2D world (the press, move and release
// numbers reach the physics engine), for the frames it names up to two seconds.
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/input.h"
#include "runtime/session.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (registerGameTypes(), true);
    (void)registered;
    std::vector<InputEvent> events;
    std::string error;
    if (!parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error))
        return 0;
    RunOptions o;
    o.levels = QUIRK_LEVELS_DIR;
    o.scene = "7";
    const std::unique_ptr<Game> made = makeRunGame(gameOptions(o));
    Game& game = *made;
    if (!loadStartScene(game, o, error))
        return 0;
    ScriptedInput script(std::move(events));
    for (uint64_t f = 1; f <= 120; ++f) {
        script.apply(game, f);
        game.frame(o.dt);
    }
    return 0;
}
