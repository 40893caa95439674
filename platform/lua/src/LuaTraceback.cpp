// The traceback text of the interpreter's own luaL_traceback, made with one walk over the loaded
// modules for all frames: the library walks them once per frame to find a global name, which
// made a failure's traceback cost grow with frames times globals.
#include <cstring>
#include <string>
#include <vector>

#include "platform/lua/LuaCore.h"

namespace Platform::Lua {

namespace {

constexpr int kLevels1 = 10;  // frames shown before a skip
constexpr int kLevels2 = 11;  // frames shown after it

int LastLevel(lua_State* L) {
    lua_Debug ar;
    int li = 1, le = 1;
    while (lua_getstack(L, le, &ar)) {
        li = le;
        le *= 2;
    }
    while (li < le) {
        int m = (li + le) / 2;
        if (lua_getstack(L, m, &ar)) li = m + 1; else le = m;
    }
    return le - 1;
}

struct Frame {
    lua_Debug ar{};
    int skipped = -1;            // a "skipping" line instead of a frame when >= 0
    const void* fn = nullptr;    // the frame's function, compared by identity
    bool named = false;
    std::string globalName;
};

// Gives every unnamed frame whose function is the value on top the name, in the order the
// library's search finds them: each module, then its fields.
void Match(lua_State* L, std::vector<Frame>& frames, int& unnamed, const char* module, const char* field) {
    if (lua_type(L, -1) != LUA_TFUNCTION) return;
    const void* p = lua_topointer(L, -1);
    for (Frame& f : frames) {
        if (f.named || f.skipped >= 0 || f.fn != p) continue;
        f.named = true;
        --unnamed;
        f.globalName = field ? std::string(module) + "." + field : std::string(module);
        if (f.globalName.compare(0, 3, "_G.") == 0) f.globalName.erase(0, 3);
    }
}

void NameFrames(lua_State* L, std::vector<Frame>& frames, int unnamed) {
    if (unnamed == 0 || !lua_checkstack(L, 6)) return;
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (unnamed > 0 && lua_next(L, -2)) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const char* module = lua_tostring(L, -2);
                Match(L, frames, unnamed, module, nullptr);
                if (lua_istable(L, -1)) {
                    lua_pushnil(L);
                    while (unnamed > 0 && lua_next(L, -2)) {
                        if (lua_type(L, -2) == LUA_TSTRING) Match(L, frames, unnamed, module, lua_tostring(L, -2));
                        lua_pop(L, 1);
                    }
                    if (unnamed == 0) lua_pop(L, 1);  // the inner walk stopped early: drop its key
                }
            }
            lua_pop(L, 1);
        }
        if (unnamed == 0) lua_pop(L, 1);  // the outer walk stopped early: drop its key
    }
    lua_pop(L, 1);
}

void AppendName(std::string& out, const Frame& f) {
    const lua_Debug& ar = f.ar;
    if (f.named) {
        out += "function '";
        out += f.globalName.c_str();
        out += '\'';
    } else if (*ar.namewhat != '\0') {
        out += ar.namewhat;
        out += " '";
        out += ar.name ? ar.name : "(null)";
        out += '\'';
    } else if (*ar.what == 'm') {
        out += "main chunk";
    } else if (*ar.what != 'C') {
        out += "function <";
        out += ar.short_src;
        out += ':';
        out += std::to_string(ar.linedefined);
        out += '>';
    } else {
        out += '?';
    }
}

}  // namespace

void PushTracebackText(lua_State* L, const char* msg, int level) {
    int last = LastLevel(L);
    int limit2show = (last - level > kLevels1 + kLevels2) ? kLevels1 : -1;
    std::vector<Frame> frames;
    int unnamed = 0;
    Frame f;
    while (lua_getstack(L, level++, &f.ar)) {
        if (limit2show-- == 0) {
            int n = last - level - kLevels2 + 1;
            Frame skip;
            skip.skipped = n;
            frames.push_back(skip);
            level += n;
        } else {
            lua_getinfo(L, "Slntf", &f.ar);
            f.fn = lua_topointer(L, -1);
            lua_pop(L, 1);
            frames.push_back(f);
            ++unnamed;
        }
        f = Frame();
    }
    NameFrames(L, frames, unnamed);
    std::string out;
    if (msg) {
        out += msg;
        out += '\n';
    }
    out += "stack traceback:";
    for (const Frame& fr : frames) {
        if (fr.skipped >= 0) {
            out += "\n\t...\t(skipping " + std::to_string(fr.skipped) + " levels)";
            continue;
        }
        out += "\n\t";
        out += fr.ar.short_src;
        if (fr.ar.currentline > 0) {
            out += ':';
            out += std::to_string(fr.ar.currentline);
        }
        out += ": in ";
        AppendName(out, fr);
        if (fr.ar.istailcall) out += "\n\t(...tail calls...)";
    }
    lua_pushlstring(L, out.data(), out.size());
}

}  // namespace Platform::Lua
