// libFuzzer target over the resource mapping's CSV rows. The first byte picks the load type;
// the rest are the mapping bytes, added twice (the second pass meets the first's rows).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/LoadResourceUrlUtils.h"
#include "platform/EngineConsole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::EngineConsole::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    using VantorEngine::LoadType;
    const LoadType type = (data[0] & 1) ? LoadType::Builtin : LoadType::Disk;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    VantorEngine::ResourceMapping mapping;
    mapping.AddMappingData(bytes, type);
    mapping.AddMappingData(bytes, LoadType::Disk);
    (void)mapping.ToString();
    return 0;
}
