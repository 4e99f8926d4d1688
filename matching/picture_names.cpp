/*
 * Sets up a round of picture matching and holds two smaller behaviours, one that speaks an item's
 * name and one that loops an image sequence. On creation five names are drawn, their sprites
 * loaded, child i of the picture column and child i of g given the same name, and both columns
 * shuffled. That shared name is what the matching compares, what the word labels show and what
 * myNameIs sends to be spoken. Sprite paths and look-alike tests use the old spellings while items
 * carry the corrected ones, so shownName is applied after the sprite is loaded.
 */
#include "matching/picture_names.h"

#include "runtime/download.h"
#include "runtime/game.h"
#include "runtime/mpeg.h"
#include "runtime/speech_host.h"

#include <algorithm>

namespace quirk {

// [SECTION] myChildrenName1

const char* const myChildrenName1::vocabulary = "Alligator,Anaconda,Ant,Anteater,Artist,Attack,Author,Bag,"
                                                "Bank,Barber,Basket,Bat,Bear,Bee,Beetle,Bell,Belt,"
                                                "Bill,Bison,Blackbird,Boat,Book,Bottle,Boxing,Bucket,Butter,"
                                                "Butterfly,Cables,Cake,Camel,Candle,Cap,Carpet,"
                                                "Carrom,Castle,Cat,Caterpillar,Centipede,Chameleon,Chef,"
                                                "Cheque,Church,Cinema,Circle,Circus,Clam,Coat,Cock,"
                                                "Cockroach,Cold,Copier,Coral,Cow,Crissmas,Crocodile,Crow,"
                                                "Daffodils,Dancer,Dandelion,Deer,Dinosaur,Dog,Doll,"
                                                "Dolphin,Donkey,Dove,Dragonfly,Drawer,Drop,Drum,Drut,Duck,"
                                                "Eagle,Earthworm,Egg,Elephant,Eraser,Fish,Flamingo,"
                                                "Fox,Fridge,Frog,Galaxy,Garage,Geyser,Giraffe,Girl,Glue,Goat,"
                                                "Gorilla,Grasshopper,Hanger,Hat,Hawk,Hedgehog,"
                                                "Hen,Hippo,Home,Horse,Hummingbird,Ice,Jacket,Jam,Jellyfish,"
                                                "Jump,Kadybug,Kangaroo,Kettle,Key,Kite,Knee,Koala,"
                                                "Lama,Lamp,Leaf,Leopard,Lice,Lift,Lily,Lion,Lizard,Lobster,"
                                                "Loptop,Lotion,Lotus,Ludo,Man,Map,Marigold,Market,"
                                                "Mask,Meerkat,Milk,Mole,Mom,Mongoose,Monkey,Moon,Mosque,"
                                                "Mosquitoe,Mouse,Mug,Museum,Napkin,Nest,Net,Octopus,"
                                                "Ostrich,Otter,Owl,Ox,Oyster,Pad,Pan,Panda,Pant,Parrot,"
                                                "Peacock,Peanuts,Pear,Peeler,Pen,Pencil,Penguin,Piegon,"
                                                "Pig,Pin,Plants,Pot,Puppy,Rabbit,Raccoon,Rat,Raven,Reindeer,"
                                                "Return,Rhino,Rocket,Rooster,Rope,Rose,Salt,Saving,"
                                                "School,Scorpion,Seagull,Seahorse,Seal,Sealion,Search,Shape,"
                                                "Shark,Sheep,Shells,Ship,Shop,Shower,Shrimp,Singer,"
                                                "Sink,Sister,Sit,Skincare,Snail,Snake,Soap,Sparrow,Spider,"
                                                "Sponge,Sports,Squirrel,Star,Starfish,Stork,Studio,"
                                                "Sun,Sunflower,Swallow,Swan,Swim,Tailor,Tank,Tanker,Tap,Tape,"
                                                "Taxi,Tea,Ticket,Tiger,Toilet,Tree,Tulip,Turtle,"
                                                "Uranus,Waiter,Wallet,Walrus,Water,Wealth,Weekly,Weight,"
                                                "Whale,Wildebeest,Window,Wolf,Woodpicker,Yak,Zebra";

namespace {

// Sprites named with an old spelling, and the word a child sees and hears for each.
const std::pair<const char*, const char*> kRespelt[] = {
    {"Crissmas", "Christmas"}, {"Drut", "Dart"},        {"Kadybug", "Ladybug"},
    {"Lama", "Llama"},         {"Loptop", "Laptop"},    {"Mosquitoe", "Mosquito"},
    {"Piegon", "Pigeon"},      {"Sealion", "Sea lion"}, {"Woodpicker", "Woodpecker"},
};

// Names that must not share a round: one group is one thing to a child, or one picture.
const std::vector<std::vector<std::string>> kLookAlikes = {
    {"Cock", "Rooster", "Hen"},
    {"Mouse", "Rat"},
    {"Crow", "Raven", "Blackbird"},
    {"Alligator", "Crocodile"},
    {"Dove", "Piegon"},
    {"Seal", "Sealion"},
    {"Deer", "Reindeer"},
    {"Hawk", "Eagle"},
    {"Snake", "Anaconda"},
    {"Lizard", "Chameleon"},
    {"Caterpillar", "Centipede"},
    {"Clam", "Oyster", "Shells"},
    {"Daffodils", "Dandelion", "Marigold"},
    {"Sparrow", "Swallow"},
    {"Coat", "Jacket"},
    {"Girl", "Sister"},
    {"Lotion", "Skincare"},
    {"Bill", "Cheque"},
    {"Dog", "Puppy"},
    {"Cow", "Ox"},
    {"Bison", "Yak", "Wildebeest"},
    {"Shop", "Market"},
    {"Drop", "Water"},
    {"Ice", "Cold"},
    {"Pad", "Book"},
    {"Saving", "Wealth"},
    {"Singer", "Studio"},
};

} // namespace

// Names without an entry come back unchanged: "Piegon" gives "Pigeon", "Cat" stays "Cat". The
// result is for display and speech, not for building a sprite path, because the sprites keep the
// old spelling.
std::string myChildrenName1::shownName(const std::string& name) {
    for (const auto& [key, word] : kRespelt)
        if (name == key)
            return word;
    return name;
}

std::vector<std::string> myChildrenName1::respelt() {
    std::vector<std::string> keys;
    for (const auto& entry : kRespelt)
        keys.emplace_back(entry.first);
    return keys;
}

// Expects names as the list spells them, since the groups use the old spellings: "Dove" and
// "Piegon" are refused, but "Dove" and "Pigeon" would pass. A name also clashes with itself, which
// is how doubles are kept out of a round.
bool myChildrenName1::canShareRound(const std::string& a, const std::string& b) {
    if (a == b)
        return false;
    for (const auto& group : kLookAlikes) {
        const bool hasA = std::find(group.begin(), group.end(), a) != group.end();
        const bool hasB = std::find(group.begin(), group.end(), b) != group.end();
        if (hasA && hasB)
            return false;
    }
    return true;
}

// One draw from the names but the last. A name that cannot share the round with one
// drawn before is drawn again, once, among the names that can; when there is none, the
// first draw stays.
int myChildrenName1::drawName(const std::vector<int>& drawn) {
    const int n = int(names.size());
    // Tests a candidate index against the names drawn so far. With nothing drawn yet all_of is
    // true, so the first draw of a round is kept at once.
    auto fits = [&](int j) {
        return std::all_of(drawn.begin(), drawn.end(),
                           [&](int d) { return canShareRound(names[size_t(j)], names[size_t(d)]); });
    };
    // The upper bound is exclusive: with n = 4 this gives 0, 1 or 2. The loop below stops at the
    // same limit, so a redraw cannot bring in the last name either.
    const int j = game().random().range(0, n - 1);
    if (fits(j))
        return j;
    // Listing the names that fit, instead of drawing until one does, also ends when none is left.
    // With "Cock" drawn, a draw of "Hen" leads here, and the list leaves out "Cock", "Rooster" and
    // "Hen".
    std::vector<int> fresh;
    for (int k = 0; k < n - 1; ++k)
        if (fits(k))
            fresh.push_back(k);
    return fresh.empty() ? j : fresh[size_t(game().random().range(0, int(fresh.size())))];
}

void myChildrenName1::describe(Fields<myChildrenName1>& f) {
    f.field("g", &myChildrenName1::g)
        .field("names", &myChildrenName1::names)
        .field("loadThis", &myChildrenName1::loadThis);
}

// The work belongs in this hook because picture and myText read sibling index and name in their
// started. A return in step 3 also leaves out the shuffle.
void myChildrenName1::created() {
    // 1. The names.
    names.clear();
    size_t from = 0;
    for (;;) {
        // Cuts at each comma, and the piece after the last comma is stored before the loop ends.
        // For "Ant,Bee" the comma at 3 gives "Ant", the search resumes at 4, finds no comma and
        // stores "Bee".
        const size_t comma = s.find(',', from);
        names.push_back(s.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }

    // 2. Five draws; the bound leaves out the last name, and a round shows no name
    // twice and no two look-alikes.
    loadThis.resize(5);
    // Holds indices into names, not the names themselves; each draw is added before the next so
    // that drawName can test against it.
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) {
        const int j = drawName(drawn);
        drawn.push_back(j);
        // Uses the list's own spelling, the one the sprites are stored under.
        loadThis[size_t(i)] = Sprite::load("zz/" + names[size_t(j)]);
    }

    // 3. Sprites and names; a drawn name without its sprite ends the hook at that picture.
    for (int i = 0; i < 5; ++i) {
        // Giving name i to child i of both columns puts each pair on the same row, which the
        // shuffle in step 4 then breaks up.
        GameObject* pictureItem = object().child(size_t(i));
        auto* renderer = pictureItem ? pictureItem->get<SpriteRenderer>() : nullptr;
        if (!renderer)
            return;
        renderer->sprite = loadThis[size_t(i)];
        if (renderer->sprite.empty())
            return;
        // The item's name is the word shown and spoken, rightly spelt.
        const std::string name = shownName(renderer->sprite.name());
        pictureItem->setName(name);
        GameObject* word = g ? g->child(size_t(i)) : nullptr;
        if (!word)
            return;
        word->setName(name);
    }

    // 4. Shuffle both columns, as the word lists do.
    for (int pass = 0; pass < 5; ++pass) {
        // Each pass moves the top child to an index from 0 to 4, the rows placeOnRow accepts. From
        // A B C D E, a draw of 2 gives B C A D E. The columns draw separately, so partners may
        // still end up level.
        GameObject* left = object().child(0);
        if (!left)
            return;
        left->setSiblingIndex(game().random().range(0, 5));
        GameObject* right = g ? g->child(0) : nullptr;
        if (!right)
            return;
        right->setSiblingIndex(game().random().range(0, 5));
    }
}

// [SECTION] myNameIs

void myNameIs::describe(Fields<myNameIs>& f) {
    f.field("a", &myNameIs::a);
}

void myNameIs::started() {
    // The sound plays through the main camera's audio source; without one, tellMyName still
    // downloads but plays nothing.
    Camera* camera = mainCamera();
    a = camera ? camera->object().get<AudioSource>() : nullptr;
}

void myNameIs::pressed() {
    start(tellMyName());
}

// The word goes through web::encode because a corrected name can hold a space, as "Sea lion" does.
std::string myNameIs::address(const std::string& word) {
    return "https://" + speechHost() + "/translate_tts?ie=" + web::encode("UTF-8") +
           "&total=" + web::encode("1") + "&idx=" + web::encode("0") + "&textlen=" + web::encode("32") +
           "&client=" + web::encode("tw-ob") + "&q=" + web::encode(word) + "&tl=En-gb";
}

Routine myNameIs::tellMyName() {
    Download d = web::get(address(object().name()));
    co_await web::finished(d);
    // Only a body that is MPEG audio is played: an error page is not spoken as noise.
    std::string why;
    AudioClip clip = d->ok() ? mpegClip(object().name(), d->body(), why) : AudioClip{};
    if (clip.empty()) {
        // A failed download never reaches mpegClip, so why is still empty here and the transfer's
        // error is used, or its status when there is no error text, such as "status 404".
        if (why.empty())
            why = d->error().empty() ? "status " + std::to_string(d->status()) : d->error();
        game().log("myNameIs: no speech for \"" + object().name() + "\": " + why);
        co_return;
    }
    if (!a)
        co_return;
    // Presses do not cancel each other, so with several downloads under way the one that finishes
    // last decides the clip on the source.
    a->clip = clip;
    a->play();
}

// [SECTION] rescue

void rescue::describe(Fields<rescue>& f) {
    f.field("go", &rescue::go);
}

// Clearing the flag lets an object that is switched on again start a new pass at its next frame.
void rescue::activated() {
    go = false;
}

void rescue::frame() {
    if (go)
        return;
    // Raised before the routine starts, so later frames do not start a second pass beside the
    // running one.
    go = true;
    start(animate());
}

// One pass shows images 1 to 33 at 0.05 seconds each, about 1.65 seconds. Clearing go at the end
// makes the next frame start over, which forms the loop.
Routine rescue::animate() {
    for (int k = 1; k <= 33; ++k) {
        co_await wait(0.05f);
        // Looked up again after every wait; if the Image is gone the routine ends with go still
        // raised, so no new pass starts until activated clears it.
        auto* image = object().get<Image>();
        if (!image)
            co_return;
        image->sprite = Sprite::load("re/" + std::to_string(k));
    }
    go = false;
}

} // namespace quirk
