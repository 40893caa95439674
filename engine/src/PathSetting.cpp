/*
 * Builds and caches the paths for the Lua package, and names platforms for other code. The output
 * path grows from ResPath through a platform folder to the file name. An empty string marks a
 * cached path as not yet worked out.
 */
#include "engine/PathSetting.h"

#include <filesystem>

#include "engine/EngineMessages.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Console.h"
#include "engine/EngineExceptions.h"
#include "engine/PathTool.h"

const std::string& PathSetting::ResPath() {
    // Outside the editor nothing is filled in, so the result stays as it is, empty by default or
    // after a reset.
    if (_resPath.empty() && Platform::Application::isEditor()) {
        _resPath = VantorEngine::ApplicationPathTool::EditorResourceRoot();
    }
    return _resPath;
}

std::string PathSetting::GetLuaPckOutputDir(Platform::RuntimePlatform platform) {
    using P = Platform::RuntimePlatform;
    switch (platform) {
        case P::OSXEditor:
        case P::WindowsEditor:
        // Both desktop editors share the "ios" folder, although GetPlatformName calls the Windows
        // editor "windows".
        case P::IPhonePlayer: return VantorEngine::PathTool::Combine(ResPath(), "ios");
        case P::Android: return VantorEngine::PathTool::Combine(ResPath(), "android");
        default: break;
    }
    VantorEngine::Console::LogError(VantorEngine::UtilityMessages::ErrorPlatform);
    return {};
}

std::string PathSetting::GetLuaPckOutputPath(Platform::RuntimePlatform platform) {
    // For a platform without a folder, Combine skips the empty first part and the result is the
    // relative rest.
    return VantorEngine::PathTool::Combine(GetLuaPckOutputDir(platform), "copersistence", "lua.pck");
}

const std::string& PathSetting::LuaPckOutputPath() {
    // The fixed file name keeps the result from being empty, so this runs once until a reset.
    if (_luaPckOutputPath.empty()) _luaPckOutputPath = GetLuaPckOutputPath(Platform::Application::platform());
    return _luaPckOutputPath;
}

std::string PathSetting::GetPlatformName(Platform::RuntimePlatform platform) const {
    using P = Platform::RuntimePlatform;
    switch (platform) {
        case P::WindowsEditor:
        case P::WindowsPlayer: return "windows";
        case P::OSXEditor:
        case P::IPhonePlayer: return "ios";
        case P::Android: return "android";
        default: break;
    }
    throw VantorEngine::NotImplementedException(std::string("Unsupported platform found:") +
                                                Platform::RuntimePlatformName(platform));
}

bool PathSetting::IsCodeProject() {
    if (!_isCodeProjectInit) {
        std::error_code ec;
        // With the error code given, a failed lookup reads as false instead of throwing.
        _isCodeProject = std::filesystem::is_regular_file(Platform::Application::dataPath() + "/prgTag", ec);
        // A separate flag is needed because false is a valid answer that should be cached too.
        _isCodeProjectInit = true;
    }
    return _isCodeProject;
}

void PathSetting::ResetForTests() {
    _luaPckOutputPath.clear();
    _resPath.clear();
    _isCodeProject = false;
    _isCodeProjectInit = false;
}
