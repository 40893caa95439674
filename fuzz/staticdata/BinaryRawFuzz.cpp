// libFuzzer target over the binary.raw header parse and the record reads.
#include <cstddef>
#include <cstdint>

#include "platform/EngineConsole.h"
#include "staticdata/fixtures/FuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::EngineConsole::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    StaticData::Fixtures::FuzzOneInput(data, size);
    return 0;
}
