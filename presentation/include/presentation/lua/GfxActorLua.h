#pragma once
// Effect actors as scripts see them. The binding layer knows one base per class, and the actor
// classes (the character model) have theirs elsewhere; so each actor class registers here and
// a parameter or result of type GfxActorArg takes or gives any object of such a class.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/lua/LuaStack.h"
#include "presentation/gfx/IGfxActor.h"

namespace Client {

// An actor travelling to or from a script; null is nil.
struct GfxActorArg {
    IGfxActor* actor = nullptr;
};

struct GfxActorClass {
    const Platform::Lua::ClassInfo* cls = nullptr;
    const std::type_info* type = nullptr;
    // p is a pointer of cls.
    IGfxActor* (*fromScript)(void* p) = nullptr;
    // Null when the actor is not of this class; else pushes it and returns true.
    bool (*push)(lua_State* L, IGfxActor* actor) = nullptr;
};

// Registering a class twice keeps one entry.
void RegisterGfxActorClass(const GfxActorClass& c);

template <class T>
void RegisterGfxActorClass() {
    static_assert(std::is_base_of_v<IGfxActor, T>, "an actor class derives from IGfxActor");
    RegisterGfxActorClass(GfxActorClass{
        &Platform::Lua::ClassOf<T>(), &typeid(T),
        [](void* p) -> IGfxActor* { return static_cast<T*>(p); },
        [](lua_State* L, IGfxActor* actor) {
            auto* t = dynamic_cast<T*>(actor);
            if (!t) return false;
            if constexpr (requires { t->weak_from_this(); }) {
                // Shared actors go as their owners' objects, the same userdata scripts already hold.
                if (auto owner = t->weak_from_this().lock()) {
                    Platform::Lua::Stack<std::shared_ptr<T>>::Push(L, owner);
                    return true;
                }
            }
            std::weak_ptr<const void> alive = actor->Liveness();
            Platform::Lua::PushObject(L, Platform::Lua::ClassOf<T>(), t, {},
                                      [t, alive]() -> void* { return alive.expired() ? nullptr : t; });
            return true;
        }});
}

}  // namespace Client

namespace Platform::Lua {

template <>
struct Stack<Client::GfxActorArg> {
    static void Push(lua_State* L, const Client::GfxActorArg& v);
    static bool Is(lua_State* L, int i);
    static Client::GfxActorArg Get(lua_State* L, int i);
};

}  // namespace Platform::Lua
