/*
 * Keeps the process-wide application settings in one shared object and derives the data folders
 * from its root. Paths are built on each call, so a new root shows in the next path asked for,
 * while the streaming folder can be overridden on its own. Access takes no lock. Quit only raises
 * a flag, which EngineLoop::Run checks between frames.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {

// An environment variable that is set but empty counts as unset.
std::string DefaultRoot() {
    const char* env = std::getenv("VANTOR_ROOT");
    return (env && *env) ? env : "./vantor_root";
}

// ResetForTests repeats these defaults by hand, so a new field or a changed default has to be
// entered there too.
struct AppState {
    std::string root = DefaultRoot();
    std::string streamingAssets;
    std::string productName = "Vantor Client";
    RuntimePlatform platform = RuntimePlatform::Android;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool quit = false;
    Event<> lowMemory;
};

// The object is allocated once and never deleted, so it can still be used while other static
// objects are being destroyed.
AppState& State() {
    static AppState* state = new AppState();
    return *state;
}

// The writable folders exist once asked for, as on the device.
std::string Writable(const std::string& sub) {
    std::string path = State().root + "/" + sub;
    std::error_code ec;
    // The error_code overload reports failure without throwing. The code is not looked at, so the
    // path is returned whether or not the folder could be made.
    std::filesystem::create_directories(path, ec);
    return path;
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    // Reached by a value outside the listed ones, such as one cast from an integer.
    return "Unknown";
}

void Application::SetRoot(const std::string& root) {
    // Trailing slashes go because the paths are joined with their own: "/srv/game//" becomes
    // "/srv/game", while a lone "/" stays. An empty root goes back to the default, which reads the
    // environment again.
    std::string r = root;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    State().root = r.empty() ? DefaultRoot() : r;
}
const std::string& Application::root() { return State().root; }

std::string Application::dataPath() { return State().root + "/data"; }
std::string Application::streamingAssetsPath() {
    // An empty override means the folder under the root, so setting an empty path undoes an
    // earlier override.
    return State().streamingAssets.empty() ? State().root + "/streaming" : State().streamingAssets;
}
void Application::SetStreamingAssetsPath(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    State().streamingAssets = f;
}
std::string Application::persistentDataPath() { return Writable("persistent"); }
std::string Application::temporaryCachePath() { return Writable("cache"); }

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
bool Application::isEditor() {
    auto p = State().platform;
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}
bool Application::isMobilePlatform() {
    auto p = State().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

const std::string& Application::productName() { return State().productName; }
void Application::SetProductName(const std::string& name) { State().productName = name; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

Event<>& Application::lowMemory() { return State().lowMemory; }

void Application::ResetForTests() {
    // The fields are reset in place, so references handed out by root, productName and lowMemory
    // still refer to live objects, now with their default contents.
    AppState& s = State();
    s.root = DefaultRoot();
    s.streamingAssets.clear();
    s.productName = "Vantor Client";
    s.platform = RuntimePlatform::Android;
    s.targetFrameRate = -1;
    s.runInBackground = false;
    s.quit = false;
    s.lowMemory.Clear();
}

}  // namespace Platform
