// The one explicit list of every component type the game knows.
#pragma once

namespace quirk {
class TypeRegistry;
// Registers the runtime components and every behaviour; safe to call more than once.
void registerGameTypes();

void registerShell(TypeRegistry& r);
void registerOutcome(TypeRegistry& r);
void registerMatching(TypeRegistry& r);
void registerAnswers(TypeRegistry& r);
void registerPhysics(TypeRegistry& r);
void registerMotion(TypeRegistry& r);
void registerEffects(TypeRegistry& r);
} // namespace quirk
