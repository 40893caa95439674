#include "assets/launcher/UILocaleConfig.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "assets/launcher/LauncherMessages.h"
#include "engine/Console.h"
#include "entry/GameSetting.h"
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
    nlohmann::json doc = nlohmann::json::parse(asset->text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // A key that is missing or not a string leaves its text empty.
    auto take = [&doc](const char* key, std::string& into) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) into = it->get<std::string>();
    };
    take("OKButton", out.OKButton);
    take("CancelButton", out.CancelButton);
    take("GoAppStore", out.GoAppStore);
    take("PreDownloadDesc", out.PreDownloadDesc);
    take("UnZip", out.UnZip);
    take("DownloadTips", out.DownloadTips);
    take("NetErrorTitle", out.NetErrorTitle);
    take("DownloadSizeDesc", out.DownloadSizeDesc);
    take("ResourceDownloaded", out.ResourceDownloaded);
    take("NotEnoughDisk", out.NotEnoughDisk);
    take("ServerClientNotMatch", out.ServerClientNotMatch);
    take("HealthTips", out.HealthTips);
    return true;
}

}  // namespace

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
