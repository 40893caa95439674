#include "assets/LoadResourceUrlUtils.h"

#include "engine/Console.h"

namespace Client {

void LoadResourceUrlUtils::InitBaseUrl() {}

std::string LoadResourceUrlUtils::GetFullPath(const std::string& localPath) {
    VantorEngine::Console::Log("[GetMappingitem()] Can not find mapping item for localPath={0}", localPath);
    return {};
}

}  // namespace Client
