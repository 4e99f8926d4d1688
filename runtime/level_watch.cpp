/*
 * Reloads the playing scene when a file below the levels folder changes. `poll` limits how often
 * the folder is looked at, `changed` compares its fingerprint with the last one, and `reload`
 * first builds the scene as a trial, discards that, and only then starts it for real. When either
 * step fails, the problem is printed and shown on a card over the scene.
 */
#include "runtime/level_watch.h"

#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/scene_file.h"
#include "runtime/text.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace quirk {

namespace fs = std::filesystem;

namespace {

// The shifted copies of the old `h` make order count, so the same values mixed in another order
// generally give another result.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t hashText(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Read as unsigned, since a signed byte of 0x80 or more would be sign-extended and flip the
    // upper bits of `h` as well.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Shows `problem` over the scene on a canvas of its own, above every other.
void showProblem(Game& game, const std::string& problem) {
    // Takes away the card of an earlier failure, so repeated bad saves do not pile up cards.
    if (GameObject* old = game.find(std::string("/") + LevelWatch::overlayName))
        game.destroy(old);
    GameObject* root = game.createObject(LevelWatch::overlayName);
    root->add<Canvas>()->sortingOrder = 1000;
    GameObject* card = game.createObject("Card", root);
    card->transform().setLocalPosition({540, 960, 0});
    auto* face = card->add<Image>();
    face->size = {1000, 520};
    face->color = Colour::rgb(0x243447, 0.94f);
    face->cornerRadius = 40;
    face->raycastTarget = false;
    GameObject* heading = game.createObject("Heading", card);
    heading->transform().setLocalPosition({0, 190, 0});
    auto* h = heading->add<Text>();
    h->text = "This scene does not load";
    h->fontSize = 56;
    h->color = Colour::rgb(0xFFD23F);
    h->size = {940, 90};
    GameObject* footer = game.createObject("Footer", card);
    footer->transform().setLocalPosition({0, -210, 0});
    auto* f = footer->add<Text>();
    f->text = "Save a fix and the scene reloads";
    f->fontSize = 36;
    f->color = Colour::rgb(0xBFE8FF);
    f->size = {940, 60};
    GameObject* body = game.createObject("Problem", card);
    body->transform().setLocalPosition({0, -40, 0});
    auto* t = body->add<Text>();
    t->text = problem;
    t->font = "body";
    t->fontSize = 34;
    t->color = colours::white;
    t->size = {940, 360};
}

} // namespace

LevelWatch::LevelWatch(std::string levelsDir) : dir_(std::move(levelsDir)) {
    // The starting state is the baseline: files already there do not count as a change.
    seen_ = fingerprint();
}

// Mixes path, size and write time of each regular file, without reading contents. A missing folder
// gives 0, and an error in the walk ends it with what was mixed so far.
uint64_t LevelWatch::fingerprint() const {
    uint64_t h = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Errors of a single file are kept apart from `ec`, so a file that vanishes during the
        // walk does not end it. Its failed size and time are mixed in as the library's error
        // values.
        std::error_code fe;
        if (!it->is_regular_file(fe))
            continue;
        const auto size = it->file_size(fe);
        const auto time = it->last_write_time(fe).time_since_epoch().count();
        h = mix(h, hashText(it->path().string()));
        h = mix(h, uint64_t(size));
        h = mix(h, uint64_t(time));
    }
    return h;
}

bool LevelWatch::changed() {
    const uint64_t now = fingerprint();
    if (now == seen_)
        return false;
    // Stored before any reload, so a change is reported once and a broken scene is not tried again
    // until another file change.
    seen_ = now;
    return true;
}

std::string LevelWatch::reload(Game& game, const std::string& sceneFile) {
    const bool fromFile = game.sceneIndex() < 0 && !sceneFile.empty();
    const std::string name = game.sceneName();
    const std::string path = fromFile ? sceneFile : sceneFilePath(game.resources().levelsDir(), name);

    // Built aside first, without joining the scene: a scene with a problem never replaces
    // the one that plays.
    LoadContext ctx;
    ctx.resources = &game.resources();
    std::vector<GameObject*> trial;
    const bool read = buildSceneFile(game, path, ctx, trial);
    // Discarded after a failed build too, as it may have left some roots behind.
    for (GameObject* o : trial)
        game.destroy(o);
    std::string problem;
    // The real start is reached only when the trial had no errors. `startFile` can write its own
    // text to `problem`; `startAt` has no such argument, so the game's fatal error is used for it.
    if (!read || !ctx.errors.empty())
        problem = ctx.errors.empty() ? path + ": cannot be loaded" : ctx.errors.front().line();
    else if (!(fromFile ? game.startFile(sceneFile, &problem) : game.startAt(name)) && problem.empty())
        problem = game.fatalError();
    if (problem.empty()) {
        std::fprintf(stderr, "quirk: reloaded %s\n", printable(name).c_str());
        return {};
    }
    std::fprintf(stderr, "quirk: %s\n", printable(problem).c_str());
    // The file may change between the check and the load (an editor saving again): the
    // load's failure is shown like any other problem, and the game plays on.
    game.clearFatalError();
    showProblem(game, problem);
    return problem;
}

void LevelWatch::poll(Game& game, const std::string& sceneFile, double interval) {
    if (game.clock() < nextLook_)
        return;
    // Counted from this look and not from the time it was due, so a long frame causes no burst of
    // looks. With 0.5, a look at 12.3 puts the next at 12.8.
    nextLook_ = game.clock() + interval;
    if (changed())
        reload(game, sceneFile);
}

} // namespace quirk
