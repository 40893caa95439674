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

// The functions of the frames still without a global name, side by side, so that testing a
// value against all of them touches little memory.
struct Unnamed {
    std::vector<const void*> fns;
    std::vector<Frame*> frames;
    size_t size() const { return fns.size(); }
};

// Gives every unnamed frame whose function is the value on top the name, in the order the
// library's search finds them: each module, then its fields. A field counts only under a string
// key (at -2), which is looked at only when the value is one of the frames' functions.
void Match(lua_State* L, Unnamed& unnamed, const char* module, bool field) {
    const void* p = lua_topointer(L, -1);
    for (size_t i = 0; i < unnamed.size();) {
        if (unnamed.fns[i] != p) {
            ++i;
            continue;
        }
        if (field && lua_type(L, -2) != LUA_TSTRING) return;
        Frame& f = *unnamed.frames[i];
        f.named = true;
        f.globalName = field ? std::string(module) + "." + lua_tostring(L, -2) : std::string(module);
        if (f.globalName.compare(0, 3, "_G.") == 0) f.globalName.erase(0, 3);
        // Frames keep their order: a later frame of the same function is named by the same value.
        unnamed.fns.erase(unnamed.fns.begin() + static_cast<std::ptrdiff_t>(i));
        unnamed.frames.erase(unnamed.frames.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NameFrames(lua_State* L, std::vector<Frame>& frames) {
    Unnamed unnamed;
    for (Frame& f : frames) {
        if (f.skipped >= 0) continue;
        unnamed.fns.push_back(f.fn);
        unnamed.frames.push_back(&f);
    }
    if (unnamed.size() == 0 || !lua_checkstack(L, 6)) return;
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (unnamed.size() > 0 && lua_next(L, -2)) {
            const int type = lua_type(L, -1);
            if ((type == LUA_TFUNCTION || type == LUA_TTABLE) && lua_type(L, -2) == LUA_TSTRING) {
                const char* module = lua_tostring(L, -2);
                if (type == LUA_TFUNCTION) {
                    Match(L, unnamed, module, false);
                } else {
                    lua_pushnil(L);
                    while (unnamed.size() > 0 && lua_next(L, -2)) {
                        if (lua_type(L, -1) == LUA_TFUNCTION) Match(L, unnamed, module, true);
                        lua_pop(L, 1);
                    }
                    if (unnamed.size() == 0) lua_pop(L, 1);  // the inner walk stopped early: drop its key
                }
            }
            lua_pop(L, 1);
        }
        if (unnamed.size() == 0) lua_pop(L, 1);  // the outer walk stopped early: drop its key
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
        }
        f = Frame();
    }
    NameFrames(L, frames);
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
