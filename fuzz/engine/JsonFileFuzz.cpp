// Bytes as a JSON file read by both readers of the engine layer: as a document
// (JsonSerialization, byte-order mark or none) and as the editor settings record
// (ExJsonUtility). Beyond not crashing: a file that reads, written back by the same module and
// read again, gives an equal value.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "engine/JsonSerialization.h"
#include "engine/VantorJSONUtil.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

using VantorEngine::ExJsonUtility;
using Settings = VantorEngine::VantorJSONUtil::VantorJSON;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch("input.json", data, size);
    const std::string again = (Fuzz::ScratchFolder() / "again.json").string();

    std::optional<nlohmann::json> document;
    try {
        JsonSerialization::FromFile(path, document);
    } catch (const Platform::FormatException&) {
        document.reset();
    }
    if (document) {
        // A document the writer refuses (text that is no UTF-8) is not written at all.
        bool written = false;
        try {
            written = JsonSerialization::ToFile(again, *document);
        } catch (const Platform::FormatException&) {
        }
        if (written) {
            std::optional<nlohmann::json> back;
            Fuzz::Check(JsonSerialization::FromFile(again, back) && back, "a written document is not read back");
            Fuzz::Check(*back == *document, "a written document reads back differently", back->dump());
        }
    }

    std::optional<Settings> settings;
    try {
        settings = ExJsonUtility::Deserialize<Settings>(path);
    } catch (const Platform::FormatException&) {
        settings.reset();
    }
    if (settings) {
        ExJsonUtility::Serialize(*settings, again);
        std::optional<Settings> back = ExJsonUtility::Deserialize<Settings>(again);
        Fuzz::Check(back && *back == *settings, "written settings read back differently");
    }
    return 0;
}
