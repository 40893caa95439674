#pragma once
// What scripts see of the presentation layer, one table per class; the entry installs these
// through the Lua binder.
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Classes of the in-house module (open module: "VantorEngine"), AudioEngine among them.
void RegisterPresentationEngineLua(Platform::Lua::Registrar& r);
// Classes of the game module (open module: "Client").
void RegisterPresentationLua(Platform::Lua::Registrar& r);
// The interface widgets: in "VantorEngine" (with "VantorEngine.UI"), in "Client" (with
// "Client.UI"), at global scope, and in "UGUI.Extension".
void RegisterPresentationUiEngineLua(Platform::Lua::Registrar& r);
void RegisterPresentationUiLua(Platform::Lua::Registrar& r);
void RegisterPresentationUiGlobalLua(Platform::Lua::Registrar& r);
void RegisterPresentationUiExtensionLua(Platform::Lua::Registrar& r);
// The tweens and switches (module "Tween"), and the virtualised list at global scope with its
// nested type in "CacheListControl".
void RegisterTweenLua(Platform::Lua::Registrar& r);
void RegisterCacheListLua(Platform::Lua::Registrar& r);
// The face manager at global scope with its level enumeration in "FaceManager".
void RegisterFaceLua(Platform::Lua::Registrar& r);

}  // namespace Client
