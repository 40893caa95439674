// Bytes as the launcher's English texts, with the Chinese ones to fall back on. Beyond not
// crashing: a JSON object gives each key's text when it is a string and an empty one when not;
// anything else gives the Chinese texts whole.
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "FuzzScratch.h"
#include "assets/launcher/UILocaleConfig.h"
#include "platform/EngineConsole.h"
#include "platform/assets/Resources.h"

using Client::Launcher::UILocaleConfig;

namespace {

std::string Fallback(const char* key) { return std::string("fallback ") + key; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    nlohmann::json chinese = nlohmann::json::object();
    for (const auto& field : UILocaleConfig::Fields()) chinese[field.key] = Fallback(field.key);
    std::ofstream(Fuzz::ScratchFolder() / "uiconfig_zh_cn.json") << chinese.dump();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::WriteScratch("uiconfig_en_us.json", data, size);
    // Built-in texts are kept once read.
    Platform::Resources::ResetForTests();
    Platform::Resources::SetFolder(Fuzz::ScratchFolder().string());
    const UILocaleConfig::ConfigJson texts = UILocaleConfig::Load("en_us");

    const nlohmann::json doc = Fuzz::ParseOutsideJson({reinterpret_cast<const char*>(data), size});
    const bool object = !doc.is_discarded() && doc.is_object();
    for (const auto& field : UILocaleConfig::Fields()) {
        std::string want;
        if (!object) {
            want = Fallback(field.key);
        } else if (auto it = doc.find(field.key); it != doc.end() && it->is_string()) {
            want = it->get<std::string>();
        }
        Fuzz::Check(texts.*field.text == want, field.key, texts.*field.text);
    }
    return 0;
}
