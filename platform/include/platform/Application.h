#pragma once
// Application identity, folders and life-cycle requests of the engine substitute.
#include <string>

#include "platform/Event.h"

namespace Platform {

// The engine's runtime platform numbers.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

const char* RuntimePlatformName(RuntimePlatform platform);

class Application {
public:
    // The folder under which the four application folders live. Defaults to the environment
    // variable VANTOR_ROOT, else "./vantor_root".
    static void SetRoot(const std::string& root);
    static const std::string& root();

    // Read-only application data.
    static std::string dataPath();
    // Packaged data shipped with the application (read-only): root + "/streaming" unless a
    // content folder was given.
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& folder);
    // Per-user writable data that survives updates.
    static std::string persistentDataPath();
    // Scratch data the system may delete.
    static std::string temporaryCachePath();

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor();
    static bool isMobilePlatform();

    // The application's product name ("Vantor Client" unless set).
    static const std::string& productName();
    static void SetProductName(const std::string& name);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Whether the player keeps running while the application is in the background; headless
    // runs are never in the background, so it is only remembered.
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    // Raised by the platform when the device runs low on memory.
    static Event<>& lowMemory();

    // Back to the defaults: Android player, default root, no quit request.
    static void ResetForTests();
};

}  // namespace Platform
