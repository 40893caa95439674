/*
 * Keeps the device's tier flags, the graphics choices and the interface language in one shared
 * object. Game start-up calls InitSettings in the step right after the main light's, and until a
 * setter or that step changes them the fields hold the defaults given here. The static data and
 * network layers reach the object through installed hooks, which ask for the language as a number
 * and for the device identifier.
 */
#pragma once
// Device tiering and graphics settings: how strong the device is, which preset applies, and
// the player's own choices kept in the stored preferences. Also the interface language and
// the device identifier.
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "platform/Event.h"
#include "staticdata/ValueTypes.h"

namespace Client {

enum class QualityType : int { Low = 0, Medium = 1, High = 2 };
// The numbers matter outside this class: CurrentLanguageInt hands them to the static data hook, so
// en_us must stay 2 there.
enum class Language : int { none = 0, zh_cn = 1, en_us = 2 };
// The member's name as text ("none", "zh_cn", "en_us"), as the launcher names its files.
inline const char* LanguageName(Language language) {
    switch (language) {
        case Language::zh_cn: return "zh_cn";
        case Language::en_us: return "en_us";
        case Language::none: break;
    }
    // Reached for none and for a number outside the enum, so a cast of 7 also gives "none" and
    // never a null pointer.
    return "none";
}

class GameSetting : public VantorEngine::Singleton<GameSetting> {
public:
    static constexpr int RefHighHeight = 1080;
    static constexpr int RefLowHeight = 720;
    static constexpr int _MinHeight = 540;
    static constexpr const char* _UseCustomSettings = "GameSetting_UseCustomSettings";
    static constexpr const char* _EnableFog = "GameSetting_EnableFog";
    static constexpr const char* _EnableBloom = "GameSetting_EnableBloom";
    static constexpr const char* _HighFrame = "GameSetting_HighFrame";
    static constexpr const char* _HighResolution = "GameSetting_HighResolution";
    static constexpr const char* _AntiAliasingKey = "GameSetting_AntiAliasing";
    static constexpr const char* _LanguageKey = "Language";

    // Fails (throws) when the device config is missing, after capturing the screen size.
    void InitSettings();
    void SetDefaultSettings();
    void SaveCustomSettings();
    void SetQuality(QualityType quality);

    // Bloom and fog have no field in this class, unlike the three choices below, whose getters
    // return a cached flag.
    bool EnableBloom() const;
    void SetEnableBloom(bool on);
    bool EnableFog() const;
    void SetEnableFog(bool on);
    bool HighFrame() const { return _highFrame; }
    void SetHighFrame(bool on);
    bool HighResolution() const { return _highResolution; }
    void SetHighResolution(bool on);
    bool AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(bool on);
    void SetQualityAntiAliasingLevel(int level);
    int GetQualityAntiAliasingLevel() const;
    void SetResolution(int height);

    Language CurrentLanguage();
    // Not const, because CurrentLanguage is not.
    int CurrentLanguageInt() { return static_cast<int>(CurrentLanguage()); }
    void ChangeLanguage(int language);
    int GetLanguageSetting() const;
    std::string DeviceID() const;

    Language _initLanguage = Language::none;
    QualityType CurrentQuality = QualityType::Low;
    Platform::Event<> OnQualityChanged;
    // Four separate flags, all false at first: a false HighDevice does not imply a true LowDevice.
    bool BigMemory = false;
    bool LowMemory = false;
    bool HighDevice = false;
    bool LowDevice = false;

    void ResetForTests();

private:
    friend class VantorEngine::Singleton<GameSetting>;
    GameSetting() = default;
    bool _IsDeviceMatch(const StaticData::Array<StaticData::NullableString>& deviceModels,
                        const StaticData::Array<StaticData::NullableString>& deviceNames,
                        const StaticData::Array<StaticData::NullableString>& gpuNames) const;
    void _SetCustomSettings();
    void _SetHighFrame(bool enable);
    bool _SetHighResolution(bool enable);

    bool _highFrame = false;
    bool _highResolution = false;
    bool _antiAliasing = false;
    // Both are 0 until a screen size has been captured.
    int _originalWidth = 0;
    int _originalHeight = 0;
};

}  // namespace Client
