#include "engine/VantorJSONUtil.h"

#include <filesystem>

#include "engine/ApplicationPathTool.h"
#include "engine/JsonSerialization.h"

namespace VantorEngine {

std::string VantorJSONUtil::GetFilePath() { return ApplicationPathTool::GetVantorJsonPath(); }

VantorJSONUtil::VantorJSON VantorJSONUtil::OpenOrCreate() { return ExJsonUtility::OpenOrCreate<VantorJSON>(GetFilePath()); }

void VantorJSONUtil::Save(const VantorJSON& json) { ExJsonUtility::Serialize(json, GetFilePath()); }

bool VantorJSONUtil::FileExits() {
    std::error_code ec;
    return std::filesystem::is_regular_file(GetFilePath(), ec);
}

}  // namespace VantorEngine
