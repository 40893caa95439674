#pragma once
// What the process knows about the run-time target it is: platform (inside the editor also the
// build target), the editor flag, Windows, and whether the device counts as a better device.
// Computed once at first use.
#include <cstdint>
#include <optional>

namespace VantorEngine {

class OS {
public:
    enum class RuntimeTarget : std::int32_t {
        OSXEditorAndroid = 0,
        OSXEditoriOS = 1,
        WindowsEditorAndroid = 2,
        WindowsEditoriOS = 3,
        WindowsEditorStandaloneWindows64 = 4,
        WindowsEditorStandaloneWindows = 5,
        Android = 6,
        iOS = 7,
        WindowsPlayer = 8,
        OSXPlayer = 9,
        None = 10,
    };

    static RuntimeTarget runtimeTarget();
    static bool IsEditor();
    static bool IsWindows();
    // More than 1024 MB of system memory.
    static bool IsBetterDevice();

    // Forgets the computed values; the next use reads the platform again. `systemMemorySizeMB`
    // stands in for the device's memory size.
    static void ResetForTests(std::optional<int> systemMemorySizeMB = std::nullopt);
};

const char* ToString(OS::RuntimeTarget target);

}  // namespace VantorEngine
