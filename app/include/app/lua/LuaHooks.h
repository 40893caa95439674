#pragma once
// Services of higher layers that the Lua host calls. The entry object fills them before the
// game starts, so the application library never links upwards.
#include <functional>
#include <string>

namespace Client {

struct LuaHooks {
    // The resource layer's local path of a logical resource path (empty when unmapped).
    static std::function<std::string(const std::string& localPath)> GetFullPath;
    // Whether resources load from the content server.
    static std::function<bool()> LoadFromInternet;
    // The pack the build tools write for the running platform (editor with local resources).
    static std::function<std::string()> LuaPckOutputPath;
    // The resource root of the editor's tree (its "lua" folder is searched in the editor).
    static std::function<std::string()> ResPath;
};

}  // namespace Client
