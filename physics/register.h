// Registers the component types of this folder by name (the list is in list.cpp).
#pragma once

namespace quirk {
class TypeRegistry;
void registerPhysics(TypeRegistry& r);
} // namespace quirk
