#pragma once
// The export-side dependency table: read from the manifest bundle "gab.ab" of the current
// target's export folder, it adds the sizes of a bundle's dependencies to the bundle's own
// size when mapping items are built from export files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VantorEngine {

class BundleTool {
public:
    // Unloads every loaded bundle together with its loaded objects, then reads the full
    // dependency list of every bundle the export folder's manifest lists.
    static void LoadGab();
    // 0 for an empty path and a missing or empty file; else the file's size plus the sizes
    // of the export files of its dependencies (missing ones count 0).
    static std::int64_t GetTotalSize(const std::string& path);

    static std::map<std::string, std::vector<std::string>> _bundleDependencies;
};

}  // namespace VantorEngine
