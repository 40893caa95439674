#pragma once
// Builds a Lua pack ("lua.pck"): a fixed head (version int64, index length int64, entry count
// int32), the index (varint-prefixed UTF-8 module name, data offset int64, length int32 per
// entry) and the data area, all little-endian. Module names are the paths below a source
// folder without ".lua", with '/' turned into '.'.
#include <cstdint>
#include <string>
#include <vector>

namespace VantorEngine::LuaPack {

struct PackEntry {
    std::string name;
    std::string bytes;
};

// Every *.lua file below each folder, sorted by module name. Two files of the same module
// name (from different folders) are an error.
std::vector<PackEntry> CollectFolders(const std::vector<std::string>& folders);

// The pack's bytes; duplicate or empty names are an error.
std::string BuildPack(const std::vector<PackEntry>& entries, std::int64_t version = 1);

// Collects the folders and writes the pack to outPath (through a temporary file, so a failed
// build leaves no half-written pack). Throws std::runtime_error with a clear message.
void WritePack(const std::vector<std::string>& folders, const std::string& outPath, std::int64_t version = 1);

}  // namespace VantorEngine::LuaPack
