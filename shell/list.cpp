// Every behaviour of this folder, registered by name.
#include "runtime/types.h"
#include "shell/banner.h"
#include "shell/hint.h"
#include "shell/level_select.h"
#include "shell/other_games.h"
#include "shell/quit_dialog.h"
#include "shell/register.h"
#include "shell/scene_flow.h"
#include "shell/sound_switch.h"

namespace quirk {

// Ties each name to its class, one call per behaviour. The names are plain strings that the
// compiler does not check against the class beside them, so a misspelt one still builds. A new
// behaviour needs its header included above and its own line here; renaming a class leaves its
// registered name as it was.
void registerShell(TypeRegistry& r) {
    r.add<menu>("menu");
    r.add<next>("next");
    r.add<reload>("reload");
    r.add<reloadThis>("reloadThis");
    r.add<randomLevel>("randomLevel");
    r.add<redirect>("redirect");
    r.add<loadThisScene>("loadThisScene");
    r.add<loadSinName>("loadSinName");
    r.add<loadFirstLevelOnly>("loadFirstLevelOnly");
    r.add<otherOrThis>("otherOrThis");
    r.add<nameGenerator>("nameGenerator");
    r.add<ButtonRa>("ButtonRa");
    r.add<reachedStar>("reachedStar");
    r.add<rusure>("rusure");
    r.add<hint>("hint");
    r.add<admob>("admob");
    r.add<games>("games");
    r.add<openUrl>("openUrl");
    r.add<grownUps>("grownUps");
    r.add<soundSwitch>("soundSwitch");
}

} // namespace quirk
