#pragma once
// What scripts see of the engine layer: its value types, scene graph and device services,
// registered into the module the registrar has open, under the engine's own class names.
#include "platform/lua/LuaRegistrar.h"

namespace Platform::Lua {

// The engine module's name as scripts write it.
inline constexpr const char* kEngineModule = "Platform";
// The binding layer's own module (its script library lives under it).
inline constexpr const char* kBindingModule = "Binding";

// Classes, enumerations and static libraries of the engine module (open module: the engine's).
void RegisterEngineModule(Registrar& r);
// The engine classes registered on first use instead of at once (open module: the engine's).
void RegisterEngineLazyClasses(Registrar& r);
// The binding layer's logger at global scope.
void RegisterBindingGlobals(Registrar& r);

}  // namespace Platform::Lua
