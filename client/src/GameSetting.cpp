/*
 * Classes the device by its hardware, applies graphics settings to the screen, the quality
 * settings and the camera rig, and keeps the choices in PlayerPrefs. InitSettings has to run
 * first: it captures the screen size that later resolutions are scaled from, then either picks a
 * default quality or replays the stored choices. Fog and bloom are read back from the rig, while
 * frame rate, resolution and anti-aliasing are remembered in fields here.
 */
#include "client/GameSetting.h"

#include <algorithm>

#include "engine/Console.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "presentation/camera/CameraManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/Facade.h"

namespace Client {

using Platform::PlayerPrefs;
using VantorEngine::Console;

namespace {

// The main camera must exist before fog, bloom or SetAntiAliasing is used, since the pointer is
// dereferenced directly.
VantorEngine::AdvancedCamera& Rig() { return *VantorEngine::CameraManager::Instance().MainCamera; }

// Turns "Big Phone 7" into "bigphone7". MatchAny compares exactly, so the configured lists have to
// be written in this form. The unsigned char cast matters because tolower is undefined for
// negative values, which non-ASCII bytes can be.
std::string Squeezed(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool MatchAny(const StaticData::Array<StaticData::NullableString>& list, const std::string& value, const char* line) {
    if (!list) return false;
    for (const auto& entry : *list) {
        if (entry == std::string_view(value)) {
            Console::Log(std::string(line) + value);
            return true;
        }
    }
    return false;
}

bool IsWindowsEditor() { return Platform::Application::platform() == Platform::RuntimePlatform::WindowsEditor; }
bool IsIPhone() { return Platform::Application::platform() == Platform::RuntimePlatform::IPhonePlayer; }

}  // namespace

void GameSetting::InitSettings() {
    _originalWidth = Platform::Screen::width();
    _originalHeight = Platform::Screen::height();
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::DeviceConfig>(true);
    if (!config) throw Platform::InvalidOperationException("GameSetting.InitSettings: the DeviceConfig record is missing from " +
                                                           StaticData::Facade::Instance().BinaryFileFullPath());

    const int memory = Platform::SystemInfo::systemMemorySize();
    const int graphicsMemory = Platform::SystemInfo::graphicsMemorySize();
    const int frequency = Platform::SystemInfo::processorFrequency();
    BigMemory = memory > config->highMemory;
    LowMemory = memory < config->lowMemory;
    // A floor that even a listed model cannot pass: with graphics memory of exactly 1024, or
    // memory of 4095, the high lists are not consulted.
    const bool belowHighFloor = graphicsMemory <= 1024 || memory < 4096;
    if (!belowHighFloor) {
        HighDevice = _IsDeviceMatch(config->highDeviceModel, config->highDeviceName, config->highGpu) ||
                     (BigMemory && graphicsMemory >= 2048 && frequency > 2354);
    }
    // Judged apart from HighDevice, so both can be true: a listed high model with memory 8000,
    // graphics memory 3000 and frequency 1400 is also low. SetDefaultSettings tests high first, so
    // high wins.
    LowDevice = _IsDeviceMatch(config->lowDeviceModel, config->lowDeviceName, config->lowGpu) || LowMemory ||
                graphicsMemory < 1024 || frequency < 1500;

    if (PlayerPrefs::GetInt(_UseCustomSettings, 0) < 1) {
        SetDefaultSettings();
    } else {
        _SetCustomSettings();
    }
    Platform::Screen::SetSleepTimeout(Platform::Screen::NeverSleep);
}

bool GameSetting::_IsDeviceMatch(const StaticData::Array<StaticData::NullableString>& deviceModels,
                                 const StaticData::Array<StaticData::NullableString>& deviceNames,
                                 const StaticData::Array<StaticData::NullableString>& gpuNames) const {
    return MatchAny(deviceModels, Squeezed(Platform::SystemInfo::deviceModel()), "===================Match DeviceModel : ") ||
           MatchAny(deviceNames, Squeezed(Platform::SystemInfo::deviceName()), "===================Match DeviceName : ") ||
           MatchAny(gpuNames, Squeezed(Platform::SystemInfo::graphicsDeviceName()), "===================Match GpuName : ");
}

// The device class counts on Android only; the Windows editor and iPhone get High regardless. On
// other platforms no quality is applied.
void GameSetting::SetDefaultSettings() {
    auto platform = Platform::Application::platform();
    if (IsWindowsEditor() || IsIPhone()) {
        SetQuality(QualityType::High);
    } else if (platform == Platform::RuntimePlatform::Android) {
        SetQuality(HighDevice ? QualityType::High : LowDevice ? QualityType::Low : QualityType::Medium);
    }
    // SetQuality ends by saving the flag as 1. Putting it back to 0 makes the next start choose
    // from the hardware again instead of replaying these values as the player's own.
    PlayerPrefs::SetInt(_UseCustomSettings, 0);
}

void GameSetting::SetQuality(QualityType quality) {
    CurrentQuality = quality;
    // Another quality value is recorded, announced and saved, but leaves the individual settings
    // as they are.
    if (quality == QualityType::Low || quality == QualityType::Medium || quality == QualityType::High) {
        const bool high = quality == QualityType::High;
        SetEnableBloom(high);
        SetEnableFog(high);
        // The field follows only a resolution that was really applied; a refused one keeps the
        // earlier value, and that is what gets saved.
        if (_SetHighResolution(quality != QualityType::Low)) _highResolution = quality != QualityType::Low;
        Platform::Application::SetTargetFrameRate(60);
        Platform::QualitySettings::SetVSyncCount(1);
        _highFrame = true;
        Platform::QualitySettings::SetAntiAliasing(high ? (IsWindowsEditor() ? 4 : 2) : 0);
        SetAntiAliasing(high);
    }
    // Raised once the settings are in place, so listeners read the new values.
    OnQualityChanged.Raise();
    SaveCustomSettings();
}

void GameSetting::SaveCustomSettings() {
    // This flag makes the next InitSettings replay the values below rather than pick defaults.
    PlayerPrefs::SetInt(_UseCustomSettings, 1);
    PlayerPrefs::SetInt(_EnableFog, EnableFog() ? 1 : 0);
    PlayerPrefs::SetInt(_EnableBloom, EnableBloom() ? 1 : 0);
    PlayerPrefs::SetInt(_HighFrame, _highFrame ? 1 : 0);
    PlayerPrefs::SetInt(_HighResolution, _highResolution ? 1 : 0);
    PlayerPrefs::SetInt(_AntiAliasingKey, GetQualityAntiAliasingLevel());
}

// Replays what SaveCustomSettings stored; a missing key reads as 0, which means off.
void GameSetting::_SetCustomSettings() {
    SetEnableFog(PlayerPrefs::GetInt(_EnableFog, 0) > 0);
    SetEnableBloom(PlayerPrefs::GetInt(_EnableBloom, 0) > 0);
    const bool highFrame = PlayerPrefs::GetInt(_HighFrame, 0) > 0;
    _SetHighFrame(highFrame);
    _highFrame = highFrame;
    const bool highResolution = PlayerPrefs::GetInt(_HighResolution, 0) > 0;
    if (_SetHighResolution(highResolution)) _highResolution = highResolution;
    const int level = PlayerPrefs::GetInt(_AntiAliasingKey, 0);
    Platform::QualitySettings::SetAntiAliasing(level);
    SetAntiAliasing(level > 0);
}

bool GameSetting::EnableBloom() const { return Rig().BloomEnabled; }
void GameSetting::SetEnableBloom(bool on) { Rig().SetShaderBloomEnabled(on); }
bool GameSetting::EnableFog() const { return Rig().FogEnabled; }
void GameSetting::SetEnableFog(bool on) { Rig().SetShaderFogEnabled(on); }

void GameSetting::SetHighFrame(bool on) {
    _SetHighFrame(on);
    _highFrame = on;
    PlayerPrefs::SetInt(_HighFrame, on ? 1 : 0);
}

void GameSetting::SetHighResolution(bool on) {
    if (!_SetHighResolution(on)) return;
    _highResolution = on;
    PlayerPrefs::SetInt(_HighResolution, on ? 1 : 0);
}

void GameSetting::SetAntiAliasing(bool on) {
    _antiAliasing = on;
    if (auto* camera = Rig().GetCamera()) camera->allowMSAA = on;
}

void GameSetting::SetQualityAntiAliasingLevel(int level) {
    Platform::QualitySettings::SetAntiAliasing(level);
    SetAntiAliasing(level > 0);
}

// Reports 0 while anti-aliasing is off here, even if the quality settings still hold a sample
// count.
int GameSetting::GetQualityAntiAliasingLevel() const {
    return _antiAliasing ? Platform::QualitySettings::antiAliasing() : 0;
}

void GameSetting::SetResolution(int height) {
    // Before InitSettings there is no captured screen to scale from.
    if (_originalHeight <= 0) return;
    // The minimum is applied last, so it wins on a screen shorter than _MinHeight.
    height = std::max(std::min(height, _originalHeight), _MinHeight);
    // Multiplying before dividing keeps the aspect ratio in whole numbers: a 1920x1080 screen at
    // height 720 gives 1920 * 720 / 1080 = 1280. Dividing first would give 1 * 720.
    Platform::Screen::SetResolution(_originalWidth * height / _originalHeight, height, true);
}

void GameSetting::_SetHighFrame(bool enable) {
    Platform::Application::SetTargetFrameRate(enable ? 60 : 30);
    Platform::QualitySettings::SetVSyncCount(enable ? 1 : 0);
}

// Returns false when nothing was changed, either because no screen size is captured yet or because
// high resolution was refused; callers then leave _highResolution alone.
bool GameSetting::_SetHighResolution(bool enable) {
    if (_originalHeight <= 0) return false;
    if (enable) {
        // Except on iPhone, a screen shorter than RefHighHeight cannot be switched to high. A
        // taller one runs at its full captured size, so the scaling further down serves an exact
        // match or a shorter iPhone screen.
        if (!IsIPhone() && _originalHeight < RefHighHeight) return false;
        if (_originalHeight > RefHighHeight) {
            Platform::Screen::SetResolution(_originalWidth, _originalHeight, true);
            return true;
        }
        const int height = std::max(std::min(_originalHeight, RefHighHeight), _MinHeight);
        Platform::Screen::SetResolution(_originalWidth * height / _originalHeight, height, true);
        return true;
    }
    const int height = _originalHeight >= RefLowHeight ? RefLowHeight : std::max(_originalHeight, _MinHeight);
    Platform::Screen::SetResolution(_originalWidth * height / _originalHeight, height, true);
    return true;
}

Language GameSetting::CurrentLanguage() {
    // Read from PlayerPrefs once and then cached, so after the first read ChangeLanguage affects
    // only GetLanguageSetting until the cache is cleared or the program restarts. A stored 0 or a
    // missing key becomes language 1.
    if (_initLanguage == Language::none) {
        int stored = PlayerPrefs::GetInt(_LanguageKey, 0);
        _initLanguage = static_cast<Language>(stored == 0 ? 1 : stored);
    }
    return _initLanguage;
}

void GameSetting::ChangeLanguage(int language) { PlayerPrefs::SetInt(_LanguageKey, language); }
int GameSetting::GetLanguageSetting() const { return PlayerPrefs::GetInt(_LanguageKey, 0); }
std::string GameSetting::DeviceID() const { return Platform::SystemInfo::deviceUniqueIdentifier(); }

// Stored preferences survive this; with the screen size back at 0, resolution changes are ignored
// until InitSettings runs again.
void GameSetting::ResetForTests() {
    _initLanguage = Language::none;
    CurrentQuality = QualityType::Low;
    OnQualityChanged.Clear();
    BigMemory = LowMemory = HighDevice = LowDevice = false;
    _highFrame = _highResolution = _antiAliasing = false;
    _originalWidth = _originalHeight = 0;
}

}  // namespace Client
