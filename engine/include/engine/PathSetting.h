#pragma once
// Where the editor's resource tree and the Lua pack live, the platform name of the log upload,
// and whether this build is a development project that loads Lua from loose files.
#include <string>

#include "engine/Singleton.h"
#include "platform/Application.h"

class PathSetting : public VantorEngine::Singleton<PathSetting> {
public:
    // "windows", "ios" or "android"; other platforms throw NotImplementedException
    // "Unsupported platform found:" + the platform's name.
    std::string GetPlatformName(Platform::RuntimePlatform platform) const;

    // The marker file "prgTag" exists in the application data folder; computed once.
    bool IsCodeProject();

    void ResetForTests();

private:
    friend class VantorEngine::Singleton<PathSetting>;
    PathSetting() = default;

    std::string _luaPckOutputPath;
    std::string _resPath;
    bool _isCodeProject = false;
    bool _isCodeProjectInit = false;
};
