/*
 * Describes the machine to the rest of the program, filling one shared set of values from the
 * operating system at first use and answering later queries from that copy. Set can swap in
 * another description, and a reset probes the machine again. Quality settings live in a separate
 * shared state that starts from fixed defaults. The enum name functions stand apart and hold no
 * state.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include <fstream>
#include <random>
#include <sstream>

namespace Platform {

namespace {

// Takes the first core's figure and cuts the fraction off: "cpu MHz : 2893.412" gives 2893. A
// missing file, or one without such a line, gives 0.
int ReadCpuMHz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return static_cast<int>(std::stod(line.substr(colon + 1)));
        }
    }
    return 0;
}

// Returns the text after the colon on the first matching line, without its leading spaces; empty
// if no such line is found.
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return {};
}

std::string OperatingSystem() {
    struct utsname names {};
    if (::uname(&names) != 0) return {};
    return std::string(names.sysname) + " " + names.release;
}

// A file that cannot be read leaves the string empty, so callers may get an empty identifier.
std::string MachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}

// Fields not assigned here, such as supportsImageEffects, keep the defaults of Values.
SystemInfo::Values ThisMachine() {
    SystemInfo::Values v;
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying so the byte count does not overflow a 32-bit long; 4194304
        // pages of 4096 bytes give 16384 megabytes.
        v.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    v.processorFrequency = ReadCpuMHz();
    v.graphicsMemorySize = 0;  // headless: no graphics device
    v.deviceModel = "Headless PC";
    // Zero-filled, with one byte held back from gethostname, so the name ends in a terminator even
    // if it was cut short.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    v.deviceName = host;
    v.graphicsDeviceName = "Null Device";
    v.deviceUniqueIdentifier = MachineId();
    v.processorType = CpuModel();
    // The standard lets this be 0 when the count is unknown.
    v.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    v.operatingSystem = OperatingSystem();
    return v;
}

SystemInfo::Values& State() {
    static auto* state = new SystemInfo::Values(ThisMachine());
    return *state;
}

struct Quality {
    int antiAliasing = 0;
    int vSyncCount = 1;
};

Quality& QualityState() {
    static auto* state = new Quality();
    return *state;
}

}  // namespace

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown: return "Unknown";
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
    }
    // Reached for a value outside the enumerators, so callers need to check for null.
    return nullptr;
}

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::OpenGL2: return "OpenGL2";
        case GraphicsDeviceType::Direct3D9: return "Direct3D9";
        case GraphicsDeviceType::Direct3D11: return "Direct3D11";
        case GraphicsDeviceType::Null: return "Null";
        case GraphicsDeviceType::OpenGLES2: return "OpenGLES2";
        case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
        case GraphicsDeviceType::Metal: return "Metal";
        case GraphicsDeviceType::OpenGLCore: return "OpenGLCore";
        case GraphicsDeviceType::Vulkan: return "Vulkan";
    }
    return nullptr;
}

const char* NPOTSupportName(NPOTSupport support) {
    switch (support) {
        case NPOTSupport::None: return "None";
        case NPOTSupport::Restricted: return "Restricted";
        case NPOTSupport::Full: return "Full";
    }
    return nullptr;
}

// Hands out the live state, so a later Set or reset shows through a reference kept by a caller.
const SystemInfo::Values& SystemInfo::Current() { return State(); }
int SystemInfo::systemMemorySize() { return State().systemMemorySize; }
int SystemInfo::graphicsMemorySize() { return State().graphicsMemorySize; }
int SystemInfo::processorFrequency() { return State().processorFrequency; }
std::string SystemInfo::deviceModel() { return State().deviceModel; }
std::string SystemInfo::deviceName() { return State().deviceName; }
std::string SystemInfo::graphicsDeviceName() { return State().graphicsDeviceName; }
std::string SystemInfo::deviceUniqueIdentifier() { return State().deviceUniqueIdentifier; }
bool SystemInfo::supportsImageEffects() { return State().supportsImageEffects; }
void SystemInfo::Set(const Values& values) { State() = values; }
void SystemInfo::ResetForTests() { State() = ThisMachine(); }

int QualitySettings::antiAliasing() { return QualityState().antiAliasing; }
void QualitySettings::SetAntiAliasing(int level) { QualityState().antiAliasing = level < 0 ? 0 : level; }
int QualitySettings::vSyncCount() { return QualityState().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { QualityState().vSyncCount = count < 0 ? 0 : count; }
void QualitySettings::ResetForTests() { QualityState() = Quality(); }

}  // namespace Platform
