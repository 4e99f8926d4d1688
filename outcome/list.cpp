// Every behaviour of this folder, registered by name.
#include "outcome/contact_rules.h"
#include "outcome/counting_zones.h"
#include "outcome/outcome.h"
#include "outcome/outcome_panels.h"
#include "outcome/register.h"
#include "runtime/types.h"

namespace quirk {

// Ties each behaviour type to a name in the registry. Each string repeats its class name letter
// for letter, unusual spellings included. A new behaviour of this folder needs its own line here,
// and changing a string changes the name its type is registered under.
void registerOutcome(TypeRegistry& r) {
    r.add<showWinPanl>("showWinPanl");
    r.add<finish>("finish");
    r.add<EntryCounter>("EntryCounter");
    r.add<ArrivalCounter>("ArrivalCounter");
    r.add<result1>("result1");
    r.add<tally>("tally");
    r.add<coinsCollector>("coinsCollector");
    r.add<bbl1>("bbl1");
    r.add<deleteBox>("deleteBox");
    r.add<col>("col");
    r.add<colStay>("colStay");
    r.add<delOnCol>("delOnCol");
    r.add<delMi>("delMi");
    r.add<PlayerMiddle>("PlayerMiddle");
    r.add<timr>("timr");
    r.add<restartSoon>("restartSoon");
    r.add<winHold>("winHold");
}

} // namespace quirk
