#pragma once
// Where the editor's resource tree and the Lua pack live, the platform name of the log upload,
// and whether this build is a development project that loads Lua from loose files.
#include <string>

#include "engine/Singleton.h"
#include "platform/Application.h"

class PathSetting : public VantorEngine::Singleton<PathSetting> {
public:
    // The editor's resource root, cached; empty outside the editor.
    const std::string& ResPath();
    // The Lua pack's output folder below ResPath ("ios" for both editors and the iOS player,
    // "android" for the Android player); other platforms log "error platform ! " and give "".
    std::string GetLuaPckOutputDir(Platform::RuntimePlatform platform);
    std::string GetLuaPckOutputPath(Platform::RuntimePlatform platform);
    // GetLuaPckOutputPath of the running platform, kept once it is not empty.
    const std::string& LuaPckOutputPath();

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
