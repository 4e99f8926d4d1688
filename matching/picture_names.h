// Picture naming and speech: five pictures drawn from the vocabulary, their names spoken
// on a press, and the looping animation of the pictures scene's win panel.
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

#include <string>
#include <vector>

namespace quirk {

// On the picture column's root: draws five names, gives the pictures their sprites,
// names the pictures and their word items after them and shuffles both columns.
class myChildrenName1 : public Behaviour {
  public:
    ObjectRef g;                         // the word column's root
    std::string s = vocabulary;          // the vocabulary, names separated by commas
    std::vector<std::string> names;      // s split at its commas
    std::vector<Sprite> loadThis{5};     // the five sprites drawn at created
    static const char* const vocabulary; // the 248 names, in order
    static void describe(Fields<myChildrenName1>& f);

    void created() override;

    // The word shown under a picture and spoken for it: the name itself, or the right
    // spelling of a name whose sprite keeps an old one.
    static std::string shownName(const std::string& name);
    // The names whose sprites keep an old spelling.
    static std::vector<std::string> respelt();
    // Whether two names may share a round: not the same name, and not two names that are
    // the same thing to a child (Cock and Rooster) or drawn alike.
    static bool canShareRound(const std::string& a, const std::string& b);

  private:
    int drawName(const std::vector<int>& drawn);
};

// On an item named by a word: a press fetches the word spoken aloud and plays it.
class myNameIs : public Behaviour {
  public:
    Ref<AudioSource> a; // the main camera's audio source, taken at started
    static void describe(Fields<myNameIs>& f);

    void started() override;
    void pressed() override;
    Routine tellMyName();
    // The address of the spoken word.
    static std::string address(const std::string& word);
};

// On a user-interface image: steps through the frames "re/1" to "re/33", one every
// 0.05 seconds, over and over; each showing starts over from frame 1.
class rescue : public Behaviour {
  public:
    bool go = false; // the animation is running
    static void describe(Fields<rescue>& f);

    void activated() override;
    void frame() override;
    Routine animate();
};

} // namespace quirk
