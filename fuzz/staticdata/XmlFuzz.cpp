// libFuzzer target over the static-data XML readers, with the writer run on what they build.
#include <cstddef>
#include <cstdint>

#include "platform/EngineConsole.h"
#include "staticdata/fixtures/XmlFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::EngineConsole::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    StaticData::Fixtures::FuzzXmlInput(data, size);
    return 0;
}
