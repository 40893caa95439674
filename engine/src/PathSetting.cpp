#include "engine/PathSetting.h"

#include <filesystem>

#include "engine/EngineExceptions.h"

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
        _isCodeProject = std::filesystem::is_regular_file(Platform::Application::dataPath() + "/prgTag", ec);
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
