#include "assets/launcher/UILocaleConfig.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "assets/launcher/LauncherMessages.h"
#include "engine/Console.h"
#include "client/GameSetting.h"
#include "platform/JsonInput.h"
#include "platform/assets/Resources.h"

namespace Client::Launcher {

namespace M = LauncherMessages;

namespace {

std::unique_ptr<UILocaleConfig::ConfigJson>& Loaded() {
    static auto* loaded = new std::unique_ptr<UILocaleConfig::ConfigJson>();
    return *loaded;
}

// The texts of one file; false with `why` set when it is missing or not a JSON object.
bool Read(const std::string& file, UILocaleConfig::ConfigJson& out, std::string& why) {
    auto asset = Platform::Resources::Load<Platform::TextAsset>(file);
    if (!asset) {
        why = "no such built-in text";
        return false;
    }
    nlohmann::json doc;
    std::string error;
    if (!Platform::ParseJsonText(asset->text(), doc, error) || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // A key that is missing or not a string leaves its text empty.
    for (const auto& field : UILocaleConfig::Fields()) {
        auto it = doc.find(field.key);
        if (it != doc.end() && it->is_string()) out.*field.text = it->get<std::string>();
    }
    return true;
}

}  // namespace

const std::vector<UILocaleConfig::Field>& UILocaleConfig::Fields() {
    static const std::vector<Field> fields = {
        {"OKButton", &ConfigJson::OKButton},
        {"CancelButton", &ConfigJson::CancelButton},
        {"GoAppStore", &ConfigJson::GoAppStore},
        {"PreDownloadDesc", &ConfigJson::PreDownloadDesc},
        {"UnZip", &ConfigJson::UnZip},
        {"DownloadTips", &ConfigJson::DownloadTips},
        {"NetErrorTitle", &ConfigJson::NetErrorTitle},
        {"DownloadSizeDesc", &ConfigJson::DownloadSizeDesc},
        {"ResourceDownloaded", &ConfigJson::ResourceDownloaded},
        {"NotEnoughDisk", &ConfigJson::NotEnoughDisk},
        {"ServerClientNotMatch", &ConfigJson::ServerClientNotMatch},
        {"HealthTips", &ConfigJson::HealthTips},
    };
    return fields;
}

UILocaleConfig::ConfigJson UILocaleConfig::Load(const std::string& language) {
    const std::string file = M::LocalePrefix + language;
    const std::string fallback = std::string(M::LocalePrefix) + M::LocaleFallback;
    ConfigJson texts;
    std::string why;
    if (Read(file, texts, why)) return texts;
    std::string fallbackWhy;
    if (file != fallback && Read(fallback, texts, fallbackWhy)) {
        VantorEngine::Console::LogError(M::LocaleUnreadable, file, why, fallback);
        return texts;
    }
    if (file == fallback) fallbackWhy = why;
    VantorEngine::Console::LogError(M::LocaleNoTexts, file, why, fallback, fallbackWhy);
    return ConfigJson();
}

const UILocaleConfig::ConfigJson& UILocaleConfig::Texts() {
    auto& loaded = Loaded();
    if (!loaded) loaded = std::make_unique<ConfigJson>(Load(LanguageName(GameSetting::Instance().CurrentLanguage())));
    return *loaded;
}

void UILocaleConfig::ResetForTests() { Loaded().reset(); }

}  // namespace Client::Launcher
