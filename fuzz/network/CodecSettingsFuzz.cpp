// Bytes as the codec settings file. Beyond not crashing: it is read exactly when it is a JSON
// object with a key of 16, 24 or 32 characters and a vector of 16; what is read is what a save
// and a load give back; and the message of a refused file never holds the key or the vector.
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

// Texts of the file that a message must not show; short ones could stand in it by chance.
bool Shows(const std::string& message, const json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) return false;
    const std::string value = it->get<std::string>();
    return value.size() >= 8 && message.find(value) != std::string::npos;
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
        const std::string message = e.what();
        Fuzz::Check(!Shows(message, doc, "defaultKey") && !Shows(message, doc, "defaultIV"),
                    "the message shows a value");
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
