/*
 * Checks how scripts are found, read and compiled: require, dofile and loadfile ask one installed
 * LuaFileLoader, and the state's options set the search folders and whether binary chunks may
 * load. The loader is shared by the whole process and is installed before a state is built, then
 * removed with Install(nullptr), by MapLoader's destructor or by hand. Closing the last state
 * disposes the loader, which empties its search paths. The logging test swaps the static LuaLog
 * sinks in the same manner and resets them when done.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaLog.h"
#include "platform/lua/LuaState.h"

using namespace Platform::Lua;
namespace fs = std::filesystem;

namespace {

// Serves modules from memory, like a pack.
class MapLoader : public LuaFileLoader {
public:
    // Installs itself on construction, so it has to be declared before the LuaState. The state is
    // then destroyed first, while the loader it may call still exists.
    MapLoader() { Install(this); }
    ~MapLoader() override { Install(nullptr); }
    // Records each request before answering, so tests can see the exact name that was asked for.
    // Names not in the map go on to the base class.
    std::optional<std::string> ReadFile(const std::string& name) override {
        asked.push_back(name);
        auto it = files.find(name);
        if (it != files.end()) return it->second;
        return LuaFileLoader::ReadFile(name);
    }
    std::string FindFileError(const std::string& name) override { return "Find Lua File Error : " + name; }
    // The count shows how often a close reached the loader; the base call still has to run so that
    // its own cleanup happens.
    void Dispose() override {
        ++disposed;
        LuaFileLoader::Dispose();
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    int disposed = 0;
};

struct Folder {
    Folder() {
        static int n = 0;
        // The process id separates parallel test runs and the counter separates folders within one
        // run.
        path = (fs::temp_directory_path() / ("vantor-lua-" + std::to_string(::getpid()) + "-" + std::to_string(n++))).string();
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::path p = fs::path(path) / rel;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read right away.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string path;
};

TEST(LuaLoader, RequireAsksTheLoaderByModuleNameWithChunkName) {
    MapLoader loader;
    loader.files["Network.NetManagerLua"] = "local M = {} function M.Where() return debug.getinfo(1, 'S').source end return M";
    LuaState state;
    LuaTable t = state.RequireTable("Network.NetManagerLua");
    ASSERT_FALSE(t.IsNone());
    // Lua marks a chunk name that stands for a file with a leading @. Here the rest is the module
    // name as it was required, dots included.
    EXPECT_EQ(t.Invoke<std::string>("Where"), "@Network.NetManagerLua");
    ASSERT_FALSE(loader.asked.empty());
    EXPECT_EQ(loader.asked[0], "Network.NetManagerLua");
    state.Close();
    EXPECT_EQ(loader.disposed, 1);
}

TEST(LuaLoader, MissingModuleReportsTheLoadersReason) {
    MapLoader loader;
    LuaState state;
    try {
        state.Require("UI.Nothing");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.LuaMessage().find("Find Lua File Error : UI.Nothing"), std::string::npos) << e.what();
        // One reason per line, as the interpreter lists its searchers: no empty line between.
        EXPECT_NE(e.LuaMessage().find("']\n\tFind Lua File Error : UI.Nothing"), std::string::npos) << e.what();
    }
}

TEST(LuaLoader, CompileErrorOfAModuleIsAScriptError) {
    MapLoader loader;
    loader.files["Broken"] = "local = 3";
    LuaState state;
    try {
        state.Require("Broken");
        FAIL();
    } catch (const LuaException& e) {
        // Because of the @ in the chunk name, the error position shows the bare module name
        // followed by the line.
        EXPECT_NE(e.LuaMessage().find("Broken:1:"), std::string::npos) << e.what();
    }
}

TEST(LuaLoader, NoCModuleSearchersNoEnvironmentPathsNoLoadlib) {
    Folder dir;
    // The file exists and both variables point at it while the state is made, which is when the
    // stock package library would read them. The failing require below therefore shows that they
    // had no effect.
    dir.Write("envmod.lua", "return 'from env'");
    ::setenv("LUA_PATH", (dir.path + "/?.lua").c_str(), 1);
    ::setenv("LUA_PATH_5_4", (dir.path + "/?.lua").c_str(), 1);
    MapLoader loader;
    LuaState state;
    ::unsetenv("LUA_PATH");
    ::unsetenv("LUA_PATH_5_4");
    // A stock interpreter has four searchers, two of them for C modules.
    EXPECT_EQ(state.DoString<int>("return #package.searchers"), 2);
    EXPECT_EQ(state.DoString<std::string>("return package.path .. package.cpath"), "");
    EXPECT_TRUE(state.DoString<bool>("return package.loadlib == nil"));
    EXPECT_THROW(state.Require("envmod"), LuaException);
    // Modules already opened stay reachable through preload/loaded.
    EXPECT_TRUE(state.DoString<bool>("return require('string') == string"));
}

TEST(LuaLoader, PrecompiledChunksAreRefusedUnlessAllowed) {
    MapLoader loader;
    std::string bytes;
    {
        LuaState maker;
        // string.dump gives the binary form of a function. The bytes are copied into a C++ string,
        // so they outlive the state that made them.
        bytes = maker.DoString<std::string>("return string.dump(function() return 41 + 1 end)");
        loader.files["Compiled"] = bytes;
    }
    {
        LuaState state;
        try {
            state.Require("Compiled");
            FAIL();
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find("attempt to load a binary chunk"), std::string::npos) << e.what();
        }
        // Just the signature, with no function behind it, is enough for the refusal.
        EXPECT_THROW(state.DoString(std::string("\x1bLua", 4)), LuaException);
        // Scripts' own load keeps to text whatever mode they ask for.
        state.Set("compiled", ByteString{bytes});
        for (const char* mode : {"nil", "'b'", "'bt'"}) {
            // load does not raise here but returns nil and a message, so the chunk returns the
            // second value as text.
            std::string err = state.DoString<std::string>(
                std::string("local f, err = load(compiled, 'c', ") + mode + ") return tostring(err)");
            EXPECT_NE(err.find("attempt to load a binary chunk"), std::string::npos) << mode << ": " << err;
        }
        EXPECT_EQ(state.DoString<int>("return load('return 40 + 2')()"), 42);
        // The replaced load still honours its environment argument: x is found in the given table.
        EXPECT_EQ(state.DoString<int>("return load('return x', 'env', 't', { x = 7 })()"), 7);
    }
    LuaStateOptions opts;
    opts.allowBinaryChunks = true;
    LuaState allowed(opts);
    EXPECT_NO_THROW(allowed.Require("Compiled"));
    allowed.Set("compiled", ByteString{bytes});
    EXPECT_EQ(allowed.DoString<int>("return load(compiled)()"), 42);
}

TEST(LuaLoader, DofileAndLoadfileGoThroughTheLoader) {
    MapLoader loader;
    loader.files["Util.Helper"] = "return 5, 6";
    LuaState state;
    // All results of the file are passed on, so 5 * 6 = 30; in the next check the parentheses keep
    // only the first one.
    EXPECT_EQ(state.DoString<int>("local a, b = dofile('Util.Helper') return a * b"), 30);
    EXPECT_EQ(state.DoString<int>("local f = loadfile('Util.Helper') return (f())"), 5);
    // A missing file makes loadfile return nil and a message, while dofile raises an error.
    EXPECT_EQ(state.DoString<std::string>("local f, err = loadfile('Nope') return err"),
              "cannot open Nope: Find Lua File Error : Nope");
    EXPECT_THROW(state.DoString("dofile('Nope')"), LuaException);
}

TEST(LuaLoader, LooseFilesOnlyThroughConfiguredFolders) {
    Folder inside, outside;
    inside.Write("UI/Login/UILoginController.lua", "return 'login'");
    outside.Write("evil.lua", "return 'evil'");
    LuaFileLoader plain;
    LuaFileLoader::Install(&plain);
    LuaStateOptions opts;
    opts.searchPaths = {inside.path};
    LuaState state(opts);
    // Dots in a module name become folder separators and .lua is appended.
    EXPECT_EQ(plain.FindFile("UI.Login.UILoginController"), inside.path + "/UI/Login/UILoginController.lua");
    EXPECT_EQ(state.DoString<std::string>("return require 'UI.Login.UILoginController'"), "login");
    // An absolute name is read only inside a configured folder.
    EXPECT_EQ(plain.FindFile(inside.path + "/UI/Login/UILoginController"), inside.path + "/UI/Login/UILoginController.lua");
    EXPECT_EQ(plain.FindFile(outside.path + "/evil.lua"), "");
    // Both folders share a parent, so this path starts inside the allowed folder but leads to
    // evil.lua, which exists. The empty result comes from the folder rule and not from a missing
    // file.
    EXPECT_EQ(plain.FindFile(inside.path + "/../" + fs::path(outside.path).filename().string() + "/evil"), "");
    state.Close();
    EXPECT_TRUE(plain.SearchPaths().empty());
    LuaFileLoader::Install(nullptr);
}

TEST(LuaLoader, ClosingOneStateLeavesTheOthersLoaderWorking) {
    Folder scripts;
    scripts.Write("Shared/Mod.lua", "return 'mod'");
    scripts.Write("Shared/Later.lua", "return 'later'");
    LuaFileLoader plain;
    LuaFileLoader::Install(&plain);
    LuaStateOptions opts;
    opts.searchPaths = {scripts.path};
    LuaState first(opts);
    LuaState second(opts);
    EXPECT_EQ(first.DoString<std::string>("return require 'Shared.Mod'"), "mod");
    first.Close();
    // Each state has its own table of loaded modules, so the second must read the file itself,
    // after the first has closed.
    EXPECT_EQ(second.DoString<std::string>("return require 'Shared.Mod'"), "mod");
    EXPECT_EQ(second.DoString<std::string>("return require 'Shared.Later'"), "later");
    second.Close();
    EXPECT_TRUE(plain.SearchPaths().empty());  // the last state to close disposes it
    LuaFileLoader::Install(nullptr);
}

TEST(LuaLoader, LoggingGlobalsCollectTextAndTraceback) {
    std::vector<std::string> infos, warnings, errors, designer;
    LuaLog::ResetForTests();
    // The sinks capture local vectors by reference, so they must be reset before this test
    // returns.
    LuaLog::info = [&](const std::string& s) { infos.push_back(s); };
    LuaLog::warning = [&](const std::string& s) { warnings.push_back(s); };
    LuaLog::error = [&](const std::string& s) { errors.push_back(s); };
    LuaLog::designerError = [&](const std::string& s) { designer.push_back(s); };
    LuaState state;
    // The global error is a logging function here and does not stop the chunk, which is why the
    // line that sets after still runs.
    state.DoString(R"(
        print()
        print(1, nil, "x")
        local t = setmetatable({}, { __tostring = function() return "T!" end })
        print(t)
        warning("w", 2)
        error("boom")
        after = true
        designerError("d")
        editorPrint("nothing")
        editorError("nothing")
    )");
    // Three calls to print and no more: outside the editor, editorPrint adds nothing.
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0], "Lua: ");
    EXPECT_EQ(infos[1], "Lua: 1\tnil\tx");
    EXPECT_EQ(infos[2], "Lua: T!");
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(warnings[0].rfind("Lua: w\t2\nstack traceback:", 0), 0u) << warnings[0];
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Lua: boom\nstack traceback:", 0), 0u) << errors[0];
    EXPECT_TRUE(state.Get<bool>("after"));  // error logs and returns
    ASSERT_EQ(designer.size(), 1u);
    EXPECT_NE(designer[0].find("stack traceback:"), std::string::npos);
    // In editor mode print also appends a traceback, which the plain lines above do not have.
    LuaLog::isEditor = true;
    state.DoString("print('ed')");
    EXPECT_EQ(infos.back().rfind("Lua: ed\nstack traceback:", 0), 0u);
    LuaLog::ResetForTests();
}

}  // namespace
