// The one explicit list of every component type the game knows.
#pragma once

// Each folder declares its own registration in its register.h (the folders never
// include app/); the declarations below repeat them for the list in game_types.cpp.
#include "answers/register.h"
#include "effects/register.h"
#include "matching/register.h"
#include "motion/register.h"
#include "outcome/register.h"
#include "physics/register.h"
#include "shell/register.h"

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
