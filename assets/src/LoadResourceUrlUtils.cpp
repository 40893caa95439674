#include "assets/LoadResourceUrlUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/Console.h"
#include "engine/PathTool.h"
#include "platform/Application.h"

namespace Client {

void LoadResourceUrlUtils::InitBaseUrl() {}

std::string LoadResourceUrlUtils::GetFullPath(const std::string& localPath) {
    // Logical paths come from data files, so only safe relative ones reach the file system.
    if (!localPath.empty() && VantorEngine::PathTool::IsSafeRelative(localPath)) {
        std::string packaged = Platform::Application::streamingAssetsPath() + "/" + localPath;
        std::error_code ec;
        if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    }
    VantorEngine::Console::Log("[GetMappingitem()] Can not find mapping item for localPath={0}", localPath);
    return {};
}

}  // namespace Client
