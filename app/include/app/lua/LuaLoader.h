#pragma once
// The script loader of the game: reads modules from the pack "lua.pck" (index in memory, the
// file kept open, one seek and one read per module), or loose files in a development build.
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/lua/LuaFileLoader.h"

namespace Client {

class LuaLoader : public Platform::Lua::LuaFileLoader {
public:
    struct LuaPckHeader {
        std::int64_t startPosition = 0;
        std::int64_t length = 0;
    };

    // The one loader; created on first use, which installs it as the binding layer's loader.
    static LuaLoader& Instance();

    // Not a development build, or ForceLoadPck.
    bool LoadPck() const;
    // Opens the pack and reads its index. Every entry is checked against the file; a bad pack
    // is logged and refused (IOException / InvalidDataException) and nothing stays open.
    void LoadLuaFile(const std::string& path);
    std::optional<std::string> FindInPck(const std::string& name);

    void Dispose() override;
    std::optional<std::string> ReadFile(const std::string& fileName) override;
    std::string FindFileError(const std::string& fileName) override;

    std::int64_t version = 0;
    std::int64_t _headerLength = 0;
    std::int32_t _fileNum = 0;
    std::map<std::string, LuaPckHeader> _luaHeaderDic;
    bool ForceLoadPck = false;

    static std::int64_t _startReadPosition;
    static std::unique_ptr<std::ifstream> _luaFileStream;

    // Drops the instance (tests).
    static void ResetForTests();

private:
    LuaLoader();
    void Fail(const std::string& path, const std::string& reason);
    static LuaLoader* _Instance;
};

}  // namespace Client
