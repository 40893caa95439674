#pragma once
// The device's identity and capacities as the platform reports them, settable for tests. On a
// desktop run the memory and processor figures are read from the machine.
#include <string>

namespace Platform {

class SystemInfo {
public:
    // Megabytes of system memory.
    static int systemMemorySize();
    // Megabytes of graphics memory.
    static int graphicsMemorySize();
    // Processor frequency in MHz.
    static int processorFrequency();
    static std::string deviceModel();
    static std::string deviceName();
    static std::string graphicsDeviceName();
    static std::string deviceUniqueIdentifier();
    // Whether the device runs image effects at all (each shader has its own flag too).
    static bool supportsImageEffects();

    struct Values {
        int systemMemorySize = 0;
        int graphicsMemorySize = 0;
        int processorFrequency = 0;
        std::string deviceModel;
        std::string deviceName;
        std::string graphicsDeviceName;
        std::string deviceUniqueIdentifier;
        bool supportsImageEffects = true;
    };
    static void Set(const Values& values);
    // Back to the figures of this machine.
    static void ResetForTests();
};

// Rendering quality switches the game sets; nothing is rendered.
class QualitySettings {
public:
    static int antiAliasing();
    static void SetAntiAliasing(int level);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static void ResetForTests();
};

}  // namespace Platform
