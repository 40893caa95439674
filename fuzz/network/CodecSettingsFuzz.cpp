// Bytes as the codec settings file. Beyond not crashing: it is read exactly when it is a JSON
// object with a key of 16, 24 or 32 characters and a vector of 16; what is read is what a save
// and a load give back; and a refused file's message is one of the refusals, which name the
// file and the fault but never a value.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "network/codec/AesKeySettings.h"
#include "platform/Exception.h"

using VantorEngine::Network::AesKeySettings;
using nlohmann::json;

namespace {

bool Usable(const json& doc, const char* name, bool key) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) return false;
    const size_t n = it->get<std::string>().size();
    return key ? (n == 16 || n == 24 || n == 32) : n == 16;
}

// The messages a refusal may give: the file's name and the fault, with no room for a value.
bool KnownMessage(const std::string& message, const json& doc) {
    const std::string origin = "netcodec.json: ";
    if (message == origin + "not a JSON object") return true;
    for (const char* name : {"defaultKey", "defaultIV"}) {
        const std::string quoted = "\"" + std::string(name) + "\"";
        if (message == origin + quoted + " is missing or not a string") return true;
        auto it = doc.is_object() ? doc.find(name) : doc.end();
        if (it == doc.end() || !it->is_string()) continue;
        const std::string length = std::to_string(it->get<std::string>().size());
        if (message == origin + quoted + " has " + length + " characters, which the codec cannot use") return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const json doc = json::parse(text, nullptr, false);
    const bool want = !doc.is_discarded() && doc.is_object() && Usable(doc, "defaultKey", true) &&
                      Usable(doc, "defaultIV", false);
    AesKeySettings read;
    try {
        read = AesKeySettings::Parse(text, "netcodec.json");
    } catch (const Platform::FormatException& e) {
        Fuzz::Check(!want, "a usable file is refused", e.what());
        Fuzz::Check(KnownMessage(e.what(), doc), "the message is none of the refusals", e.what());
        return 0;
    }
    Fuzz::Check(want, "an unusable file is read");
    Fuzz::Check(read.key == doc["defaultKey"].get<std::string>() && read.iv == doc["defaultIV"].get<std::string>(),
                "the values differ from the file's");
    static const std::string path = (Fuzz::ScratchFolder() / "netcodec.json").string();
    read.Save(path);
    const AesKeySettings again = AesKeySettings::Load(path);
    Fuzz::Check(again.key == read.key && again.iv == read.iv, "a saved file loads other values");
    return 0;
}
