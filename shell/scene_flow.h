// Moving between scenes and recording progress: the navigation buttons, the
// pass-through redirect and the operations the menus bind to their buttons.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Button: back to the main menu.
class menu : public Behaviour {
  public:
    void started() override;
    void clkd();
};

// Button: records the next level as reached and opens it.
class next : public Behaviour {
  public:
    void started() override;
    void clkd();
};

// Button: plays the current scene again from its authored state.
class reload : public Behaviour {
  public:
    void started() override;
    void clk();
};

// Button: back to "123"; each start asks for a fresh banner with a chance of 1 in 10.
class reloadThis : public Behaviour {
  public:
    void started() override;
    void clkd();
};

// Button: records and opens a random level, by build index.
class randomLevel : public Behaviour {
  public:
    void started() override;
    void clkd();
};

// Leaves its scene for the main menu one second after it starts.
class redirect : public Behaviour {
  public:
    void started() override;
    Routine loadmainmenu();
};

// Bound operation: opens the level named by a number.
class loadThisScene : public Behaviour {
  public:
    void loadScene(int i);
    static void describe(Fields<loadThisScene>& f);
};

// Bound operations: opens a scene by name, or the matching scene with a word list.
class loadSinName : public Behaviour {
  public:
    void LoadWithSceneName(std::string s);
    void loadwithFileName(std::string s);
    static void describe(Fields<loadSinName>& f);
};

// Bound operation: opens the scene at build index 2.
class loadFirstLevelOnly : public Behaviour {
  public:
    void loadFirstLevel();
    static void describe(Fields<loadFirstLevelOnly>& f);
};

// Bound operations of the main menu: play, or open the other-games panel.
class otherOrThis : public Behaviour {
  public:
    ObjectRef otherGames; // the other-games panel, hidden until opened
    void PlayRegularGame();
    void EnaOdrGems();
    static void describe(Fields<otherOrThis>& f);
};

} // namespace quirk
