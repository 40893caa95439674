// libFuzzer target over the static-data XML writers: the records read from a document are
// written through the tree writer and through the text writer, which must agree.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "platform/EngineConsole.h"
#include "staticdata/fixtures/XmlWriterFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::EngineConsole::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string broken = StaticData::Fixtures::CompareXmlWriters(data, size);
    Fuzz::Check(broken.empty(), "the XML writers disagree", broken);
    return 0;
}
