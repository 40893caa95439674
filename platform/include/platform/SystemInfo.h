#pragma once
// The device's identity and capacities as the platform reports them, settable for tests. On a
// desktop run the memory, processor and operating-system figures are read from the machine;
// there is no graphics device, so the graphics figures and the sensor and feature flags are
// neutral (zero, "Null", false), apart from audio, which the sound-engine substitute serves.
#include <string>

namespace Platform {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
const char* DeviceTypeName(DeviceType type);
// The graphics interfaces the engine knows; a headless run has the null device.
enum class GraphicsDeviceType { OpenGL2 = 0, Direct3D9 = 1, Direct3D11 = 2, Null = 4, OpenGLES2 = 8, OpenGLES3 = 11,
                                Metal = 16, OpenGLCore = 17, Vulkan = 21 };
const char* GraphicsDeviceTypeName(GraphicsDeviceType type);
enum class NPOTSupport { None = 0, Restricted = 1, Full = 2 };
const char* NPOTSupportName(NPOTSupport support);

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

        DeviceType deviceType = DeviceType::Desktop;
        std::string processorType;
        int processorCount = 0;
        std::string operatingSystem;
        int graphicsDeviceID = 0;
        GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
        std::string graphicsDeviceVersion = "Null";
        int graphicsShaderLevel = 0;
        int maxTextureSize = 0;
        int supportedRenderTargetCount = 0;
        NPOTSupport npotSupport = NPOTSupport::None;
        std::string graphicsDeviceVendor;
        int graphicsDeviceVendorID = 0;
        bool graphicsMultiThreaded = false;
        bool supports2DArrayTextures = false;
        bool supports3DTextures = false;
        bool supportsAccelerometer = false;
        bool supportsAudio = true;
        bool supportsComputeShaders = false;
        bool supportsGyroscope = false;
        bool supportsInstancing = false;
        bool supportsLocationService = false;
        bool supportsMotionVectors = false;
        bool supportsRawShadowDepthSampling = false;
        bool supportsRenderToCubemap = false;
        bool supportsShadows = false;
        bool supportsSparseTextures = false;
        bool supportsVibration = false;
    };
    // Every figure at once (the device report reads them all).
    static const Values& Current();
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
