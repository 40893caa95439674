/*
 * Works out which runtime target and memory class the process has, and keeps the answer. The first
 * query fills one shared state under its mutex, and later ones reuse it until ResetForTests clears
 * the flag. IsEditor and IsWindows bypass that state and ask the platform each time.
 */
#include "engine/OS.h"

#include <unistd.h>

#include <mutex>

#include "engine/ReflectUserBuildSettings.h"
#include "platform/Application.h"

namespace VantorEngine {

namespace {

struct OsState {
    std::mutex lock;
    bool inited = false;
    bool betterDevice = false;
    OS::RuntimeTarget target = OS::RuntimeTarget::None;
    std::optional<int> memoryOverride;
};

OsState& State() {
    static OsState* s = new OsState();
    return *s;
}

int SystemMemorySizeMB() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell; the resulting 0 counts as a small device.
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is formed in long long because a 32-bit long could not hold the byte count of a
    // large memory.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

OS::RuntimeTarget EditorTarget(Platform::RuntimePlatform platform) {
    using P = Platform::RuntimePlatform;
    using T = ReflectTargetPlatform;
    if (platform != P::OSXEditor && platform != P::WindowsEditor) return OS::RuntimeTarget::None;
    // Reached on the two desktop editors alone, where the selected build target decides the
    // result.
    const T target = ReflectUserBuildSettings::EditorRuntimeTarget();
    // Both desktop editors report a phone target as 2 or 3; the content-server names rely on it.
    if (target == T::Android) return OS::RuntimeTarget::WindowsEditorAndroid;
    if (target == T::iOS) return OS::RuntimeTarget::WindowsEditoriOS;
    // Desktop build targets are told apart on the Windows editor; on the OSX editor they end as
    // None.
    if (platform == P::WindowsEditor) {
        if (target == T::StandaloneWindows64) return OS::RuntimeTarget::WindowsEditorStandaloneWindows64;
        if (target == T::StandaloneWindows) return OS::RuntimeTarget::WindowsEditorStandaloneWindows;
    }
    return OS::RuntimeTarget::None;
}

OsState& Inited() {
    OsState& s = State();
    // The lock is held through the platform and build-settings calls below. It is not recursive,
    // so none of them may ask for runtimeTarget or IsBetterDevice.
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.inited) return s;
    s.betterDevice = false;
    // A reset clears just the flag, so the old target must be wiped here; a platform not listed in
    // the switch would otherwise keep it.
    s.target = OS::RuntimeTarget::None;
    // The limit itself is not enough: 262144 pages of 4096 bytes make 1024 MB and give false. A
    // test override replaces the measured size.
    s.betterDevice = (s.memoryOverride ? *s.memoryOverride : SystemMemorySizeMB()) > 1024;
    using P = Platform::RuntimePlatform;
    const P platform = Platform::Application::platform();
    if (Platform::Application::isEditor()) {
        s.target = EditorTarget(platform);
    } else {
        switch (platform) {
            case P::OSXPlayer: s.target = OS::RuntimeTarget::OSXPlayer; break;
            case P::WindowsPlayer: s.target = OS::RuntimeTarget::WindowsPlayer; break;
            case P::IPhonePlayer: s.target = OS::RuntimeTarget::iOS; break;
            case P::Android: s.target = OS::RuntimeTarget::Android; break;
            default: break;
        }
    }
    // Set last, so an exception on the way leaves the state unfilled and the next query tries
    // again.
    s.inited = true;
    return s;
}

}  // namespace

OS::RuntimeTarget OS::runtimeTarget() { return Inited().target; }
bool OS::IsEditor() { return Platform::Application::isEditor(); }
bool OS::IsWindows() {
    auto p = Platform::Application::platform();
    return p == Platform::RuntimePlatform::WindowsEditor || p == Platform::RuntimePlatform::WindowsPlayer;
}
bool OS::IsBetterDevice() { return Inited().betterDevice; }

void OS::ResetForTests(std::optional<int> systemMemorySizeMB) {
    OsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.inited = false;
    // An empty optional removes an earlier override, and the measured size counts again.
    s.memoryOverride = systemMemorySizeMB;
}

const char* ToString(OS::RuntimeTarget target) {
    switch (target) {
        case OS::RuntimeTarget::OSXEditorAndroid: return "OSXEditorAndroid";
        case OS::RuntimeTarget::OSXEditoriOS: return "OSXEditoriOS";
        case OS::RuntimeTarget::WindowsEditorAndroid: return "WindowsEditorAndroid";
        case OS::RuntimeTarget::WindowsEditoriOS: return "WindowsEditoriOS";
        case OS::RuntimeTarget::WindowsEditorStandaloneWindows64: return "WindowsEditorStandaloneWindows64";
        case OS::RuntimeTarget::WindowsEditorStandaloneWindows: return "WindowsEditorStandaloneWindows";
        case OS::RuntimeTarget::Android: return "Android";
        case OS::RuntimeTarget::iOS: return "iOS";
        case OS::RuntimeTarget::WindowsPlayer: return "WindowsPlayer";
        case OS::RuntimeTarget::OSXPlayer: return "OSXPlayer";
        case OS::RuntimeTarget::None: return "None";
    }
    // Catches a number cast to the enum that matches none of the cases.
    return "None";
}

}  // namespace VantorEngine
