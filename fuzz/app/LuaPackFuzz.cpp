// Bytes as the Lua pack through the game's script loader: the head and index are read and
// checked, then every module is read out. Beyond not crashing: a pack that opens lists as many
// modules as its head counts, and each reads back whole (never short, which would mean an
// entry reaching past the file was let through).
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "app/lua/LuaLoader.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

using Client::LuaLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch("lua.pck", data, size);
    LuaLoader& loader = LuaLoader::Instance();
    try {
        loader.LoadLuaFile(path);
    } catch (const Platform::Exception&) {
        Fuzz::Check(loader._luaHeaderDic.empty() && !LuaLoader::_luaFileStream, "a refused pack stays open");
        return 0;
    }
    Fuzz::Check(loader._luaHeaderDic.size() == static_cast<size_t>(loader._fileNum),
                "the pack lists another number of modules than its head counts");
    for (const auto& [name, entry] : loader._luaHeaderDic) {
        std::optional<std::string> bytes = loader.FindInPck(name);
        Fuzz::Check(bytes && bytes->size() == static_cast<size_t>(entry.length), "a module reads back short", name);
        Fuzz::Check(bytes->compare(0, std::string::npos, reinterpret_cast<const char*>(data) + LuaLoader::_startReadPosition +
                                                             entry.startPosition,
                                   static_cast<size_t>(entry.length)) == 0,
                    "a module reads other bytes than its range", name);
    }
    loader.Dispose();
    return 0;
}
