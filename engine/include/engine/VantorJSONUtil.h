#pragma once
// The editor settings file "vantor.json" in the data folder: where the resource tree lies.
#include <string>

#include <nlohmann/json.hpp>

namespace VantorEngine {

class VantorJSONUtil {
public:
    struct VantorJSON {
        std::string resource_path;
        std::string buildhome_path;  // carried in the file, read by nothing here
        bool operator==(const VantorJSON&) const = default;
    };

    static std::string GetFilePath();
    // The stored settings, or empty ones when there is no file.
    static VantorJSON OpenOrCreate();
    static void Save(const VantorJSON& json);
    static bool FileExits();
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VantorJSONUtil::VantorJSON, resource_path, buildhome_path)

}  // namespace VantorEngine
