#include "presentation/lua/GfxActorLua.h"

#include <vector>

namespace Client {

namespace {

std::vector<GfxActorClass>& ActorClasses() {
    static std::vector<GfxActorClass> classes;
    return classes;
}

// The registered class nearest to cls up its bases, or null.
const GfxActorClass* ActorClassOf(const Platform::Lua::ClassInfo* cls) {
    for (const Platform::Lua::ClassInfo* c = cls; c; c = c->base)
        for (const GfxActorClass& a : ActorClasses())
            if (a.cls == c) return &a;
    return nullptr;
}

}  // namespace

void RegisterGfxActorClass(const GfxActorClass& c) {
    for (GfxActorClass& a : ActorClasses())
        if (a.cls == c.cls) {
            a = c;
            return;
        }
    ActorClasses().push_back(c);
}

}  // namespace Client

namespace Platform::Lua {

void Stack<Client::GfxActorArg>::Push(lua_State* L, const Client::GfxActorArg& v) {
    if (v.actor) {
        // The actor's own class first, then any registered base of it.
        for (const Client::GfxActorClass& a : Client::ActorClasses())
            if (*a.type == typeid(*v.actor) && a.push(L, v.actor)) return;
        for (const Client::GfxActorClass& a : Client::ActorClasses())
            if (a.push(L, v.actor)) return;
    }
    // An actor of no script class cannot be named by scripts.
    lua_pushnil(L);
}

bool Stack<Client::GfxActorArg>::Is(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return true;
    ObjectBox* box = ToBox(L, i);
    return box && Client::ActorClassOf(box->cls);
}

Client::GfxActorArg Stack<Client::GfxActorArg>::Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return {};
    ObjectBox* box = ToBox(L, i);
    const Client::GfxActorClass* a = box ? Client::ActorClassOf(box->cls) : nullptr;
    if (!a) ArgError(L, i, "an effect actor (IGfxActor)");
    void* p = box->Get();
    // A destroyed actor reads as none, as for any optional object.
    if (!p) return {};
    return {a->fromScript(CastTo(box->cls, p, a->cls))};
}

}  // namespace Platform::Lua
