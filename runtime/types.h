// Component types and their public fields, declared once per type and used by the
// scene loader, the checker and the state dump.
//
//     class ok : public Behaviour {
//     public:
//         std::string answer;
//         ObjectRef winPanl;
//         static void describe(Fields<ok>& f) {
//             f.field("answer", &ok::answer).field("winPanl", &ok::winPanl);
//         }
//     };
//
// and one line in the subsystem's list of behaviours: `r.add<ok>("ok");`.
// Public operations that the scene binds to buttons are declared with `f.op(...)`.
#pragma once

// The face of the runtime a behaviour's header needs: the behaviour type and the type
// registry.
#include "runtime/behaviour.h"
#include "runtime/type_registry.h"
