// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "runtime/types.h"
#include "answers/button_code.h"
#include "answers/number_answer.h"

namespace quirk {

void registerAnswers(TypeRegistry& r) {
    r.add<plus>("plus");
    r.add<minus>("minus");
    r.add<ok>("ok");
    r.add<parent1>("parent1");
}

} // namespace quirk
