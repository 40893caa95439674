#pragma once
// The launcher's texts, read once per process from the built-in text "uiconfig_<language>"
// (a JSON object with the twelve keys below) at the first access to any of them.
#include <string>
#include <vector>

namespace Client::Launcher {

class UILocaleConfig {
public:
    struct ConfigJson {
        std::string OKButton;
        std::string CancelButton;
        std::string GoAppStore;
        std::string PreDownloadDesc;
        std::string UnZip;
        std::string DownloadTips;
        std::string NetErrorTitle;
        std::string DownloadSizeDesc;
        std::string ResourceDownloaded;
        std::string NotEnoughDisk;
        std::string ServerClientNotMatch;
        std::string HealthTips;
    };

    // The twelve keys of the file, in order, with the text each fills.
    struct Field {
        const char* key;
        std::string ConfigJson::*text;
    };
    static const std::vector<Field>& Fields();

    static const std::string& OKButton() { return Texts().OKButton; }
    static const std::string& CancelButton() { return Texts().CancelButton; }
    static const std::string& GoAppStore() { return Texts().GoAppStore; }
    static const std::string& PreDownloadDesc() { return Texts().PreDownloadDesc; }
    static const std::string& UnZip() { return Texts().UnZip; }
    static const std::string& DownloadTips() { return Texts().DownloadTips; }
    static const std::string& NetErrorTitle() { return Texts().NetErrorTitle; }
    static const std::string& DownloadSizeDesc() { return Texts().DownloadSizeDesc; }
    static const std::string& ResourceDownloaded() { return Texts().ResourceDownloaded; }
    static const std::string& NotEnoughDisk() { return Texts().NotEnoughDisk; }
    static const std::string& ServerClientNotMatch() { return Texts().ServerClientNotMatch; }
    static const std::string& HealthTips() { return Texts().HealthTips; }

    // All twelve, loaded on first use for the current language.
    static const ConfigJson& Texts();

    // The texts of one language ("none", "zh_cn", "en_us"). A missing or unreadable file falls
    // back to the Chinese texts, then to empty ones, with one error line.
    static ConfigJson Load(const std::string& language);

    // Reads the texts again at the next access.
    static void ResetForTests();
};

}  // namespace Client::Launcher
