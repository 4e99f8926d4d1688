// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "runtime/types.h"
#include "shell/scene_flow.h"

namespace quirk {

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
}

} // namespace quirk
