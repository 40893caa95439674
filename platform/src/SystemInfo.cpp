#include "platform/SystemInfo.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace Platform {

namespace {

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

std::string MachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}

SystemInfo::Values ThisMachine() {
    SystemInfo::Values v;
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        v.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    v.processorFrequency = ReadCpuMHz();
    v.graphicsMemorySize = 0;  // headless: no graphics device
    v.deviceModel = "Headless PC";
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    v.deviceName = host;
    v.graphicsDeviceName = "Null Device";
    v.deviceUniqueIdentifier = MachineId();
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
