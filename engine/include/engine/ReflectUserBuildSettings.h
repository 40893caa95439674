#pragma once
// The editor's build targets and its active build target. Inside the editor the editor host
// registers its build-settings class; a player never needs one and reads NoTarget.
#include <cstdint>
#include <functional>
#include <memory>

namespace VantorEngine {

enum class ReflectTargetPlatform : std::int32_t {
    NoTarget = -2,
    iPhone = -1,
    BB10 = -1,
    MetroPlayer = -1,
    StandaloneOSX = 2,
    StandaloneOSXUniversal = 2,
    StandaloneOSXIntel = 4,
    StandaloneWindows = 5,
    WebPlayer = 6,
    WebPlayerStreamed = 7,
    iOS = 9,
    PS3 = 10,
    XBOX360 = 11,
    Android = 13,
    StandaloneLinux = 17,
    StandaloneWindows64 = 19,
    WebGL = 20,
    WSAPlayer = 21,
    StandaloneLinux64 = 24,
    StandaloneLinuxUniversal = 25,
    WP8Player = 26,
    StandaloneOSXIntel64 = 27,
    BlackBerry = 28,
    Tizen = 29,
    PSP2 = 30,
    PS4 = 31,
    PSM = 32,
    XboxOne = 33,
    SamsungTV = 34,
    N3DS = 35,
    WiiU = 36,
    tvOS = 37,
    Switch = 38,
};

// The editor's build-settings class as the editor host registers it.
struct EditorBuildSettingsType {
    // The static active-build-target property, by the editor's numbering.
    std::function<int()> activeBuildTarget;
};

class ReflectUserBuildSettings {
public:
    // The registered build-settings class inside the editor; null outside it.
    static const EditorBuildSettingsType* MyType();
    // NoTarget outside the editor; inside, the active build target. Throws
    // InvalidOperationException inside an editor that registered no build settings.
    static ReflectTargetPlatform EditorRuntimeTarget();

    // Called by the editor host (and tests) to make the class reachable.
    static void Register(std::shared_ptr<const EditorBuildSettingsType> type);
};

}  // namespace VantorEngine
