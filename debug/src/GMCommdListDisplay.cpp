// The commands on graphics, the display and the device.
#include "debug/DebugManager.h"
#include "debug/DebugMessages.h"
#include "debug/GMCommdList.h"
#include "engine/Console.h"
#include "client/GameSetting.h"
#include "client/GameUtility.h"
#include "platform/Application.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "platform/scene/Camera.h"
#include "presentation/camera/AdvancedCamera.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/post/Bloom.h"
#include "presentation/post/TonemappingColorGrading.h"

namespace Client {

namespace M = VantorEngine::DebugMessages;
using Platform::Format;

namespace {

// Null when there is no camera rig, so callers must test the result before they reach for a
// component on it.
Platform::Camera* MainCamera() {
    const auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    return rig ? rig->GetCamera() : nullptr;
}

std::string QualityName(QualityType quality) {
    switch (quality) {
        case QualityType::Low: return "Low";
        case QualityType::Medium: return "Medium";
        case QualityType::High: return "High";
    }
    // _SetQuality casts a typed number straight to the enum, so a value outside the three names is
    // possible; it is shown as its number.
    return std::to_string(static_cast<int>(quality));
}

// A number, or 0 after an error line naming the word.
int NumberOrZero(const std::string& word) {
    // A bad word does not stop the caller: "abc" logs an error and the setting is then applied
    // with 0. Handlers that should leave the setting alone on bad input call ParseNumber
    // themselves, as _VSyncCountHandler does.
    if (auto n = GMCommdList::ParseNumber(word)) return *n;
    VantorEngine::Console::LogError(Format(M::Arg0, word));
    return 0;
}

// Reads the screen at each call, so the text shows the size reported at that moment.
std::string CurrentResolution() { return Format(M::CurResolution, Platform::Screen::width(), Platform::Screen::height()); }

}  // namespace

std::string GMCommdList::_VSyncCountHandler(const GMCmdArgs& args) {
    auto count = ParseNumber(args.Argv(1));
    // Without a readable number the current setting stays and nothing is reported.
    if (!count) return {};
    Platform::QualitySettings::SetVSyncCount(*count);
    return Format(M::VSync, *count);
}

std::string GMCommdList::_TargetFrameHandler(const GMCmdArgs& args) {
    auto rate = ParseNumber(args.Argv(1));
    if (!rate) return {};
    Platform::Application::SetTargetFrameRate(*rate);
    // The text repeats the number that was asked for; it is not read back from the engine.
    return Format(M::TargetFrame, *rate);
}

std::string GMCommdList::_ToggleBloomHandler(const GMCmdArgs&) {
    auto& settings = GameSetting::Instance();
    // Flips the stored setting, then saves it. The text below reads the setting again, so it shows
    // the state after the change.
    settings.SetEnableBloom(!settings.EnableBloom());
    settings.SaveCustomSettings();
    return Format(M::EnableBloom, settings.EnableBloom());
}

std::string GMCommdList::_ToggleFog(const GMCmdArgs&) {
    auto& settings = GameSetting::Instance();
    settings.SetEnableFog(!settings.EnableFog());
    // Saved at once, like the bloom switch, so that the choice is part of the custom settings.
    settings.SaveCustomSettings();
    return Format(M::EnableFog, settings.EnableFog());
}

std::string GMCommdList::_ToggleMSAA(const GMCmdArgs&) {
    auto& settings = GameSetting::Instance();
    // Changes the setting without a call to SaveCustomSettings in this handler, unlike the bloom
    // and fog switches.
    settings.SetAntiAliasing(!settings.AntiAliasing());
    return Format(M::Msaa, settings.AntiAliasing());
}

std::string GMCommdList::_SetBloomRHandler(const GMCmdArgs& args) {
    // The checks run from the camera to the component to the argument, so a missing radius is
    // reported only when there is a bloom component to set.
    Platform::Camera* camera = MainCamera();
    if (!camera) return M::CameraNull;
    auto* bloom = camera->gameObject()->GetComponent<VantorEngine::ArtEffect::Bloom>();
    if (!bloom) return M::BloomNull;
    if (args.Argc() < 2) return M::ArgsLess;
    auto radius = ParseNumber(args.Argv(1));
    if (!radius) return {};
    // The typed radius is a whole number, widened to float for the component. The reply reads the
    // radius back from the component, so it shows the value the component now reports.
    bloom->SetRadius(static_cast<float>(*radius));
    return Format(M::BloomRadius, Platform::FormatNumber(bloom->radius(), true, "G7"));
}

std::string GMCommdList::_ToggleColorGradingHandler(const GMCmdArgs&) {
    Platform::Camera* camera = MainCamera();
    if (!camera) return M::CameraNull;
    auto* grading = camera->gameObject()->GetComponent<VantorEngine::ArtEffect::TonemappingColorGrading>();
    if (!grading) return M::ColorGradingNull;
    // Switches the component on the current main camera directly and does not touch GameSetting,
    // unlike _ToggleBloomHandler.
    grading->SetEnabled(!grading->enabled());
    return Format(M::ColorGradingEnabled, grading->enabled());
}

std::string GMCommdList::_ToggleScene(const GMCmdArgs&) {
    const auto& scene = GameUtility::scene;
    // The scene is a script value and may be unset; calling into it is possible only after this
    // check.
    if (scene.IsNone()) return M::SceneNull;
    // The scene is passed as the first argument of its own function, the way a method receives its
    // object.
    scene.Invoke<void>(M::ToggleSceneFunction, scene);
    return {};
}

std::string GMCommdList::_ToggleGfx(const GMCmdArgs&) {
    auto& gfx = GfxManager::Instance();
    // The flag has the opposite sense to the reply: with FakeLoad true, effects are reported as
    // disabled, hence the negation in the text.
    gfx.SetFakeLoad(!gfx.FakeLoad());
    return Format(M::GfxEnable, !gfx.FakeLoad());
}

std::string GMCommdList::_ToggleFPS(const GMCmdArgs&) {
    auto& debug = DebugManager::Instance();
    // The watcher pointer itself is the on/off state: null means off, so the call then gets true
    // and turns it on. No separate flag has to be kept in step.
    debug._EnableFPSWatcher(debug.fpsWatcher() == nullptr);
    return {};
}

std::string GMCommdList::_ShowResolution(const GMCmdArgs&) {
    // The current size goes to the console log, while the returned text holds the list of
    // supported modes.
    VantorEngine::Console::Log(CurrentResolution());
    std::string text = M::Support;
    for (const Platform::Resolution& mode : Platform::Screen::resolutions()) {
        text += Format(M::SupportLine, mode.width, mode.height, mode.refreshRate);
    }
    return text;
}

std::string GMCommdList::_SetResolution(const GMCmdArgs& args) {
    if (args.Argc() < 2) return {};
    // Takes a single number, not a width and a height. An unreadable word is passed on as 0.
    GameSetting::Instance().SetResolution(NumberOrZero(args.Argv(1)));
    return CurrentResolution();
}

std::string GMCommdList::_SetQuality(const GMCmdArgs& args) {
    if (args.Argc() < 2) return {};
    auto& settings = GameSetting::Instance();
    // The cast does no range check, and an unreadable word becomes 0. The reply is built from
    // CurrentQuality, so it names the level that the settings hold afterwards.
    settings.SetQuality(static_cast<QualityType>(NumberOrZero(args.Argv(1))));
    return Format(M::CurQuality, QualityName(settings.CurrentQuality));
}

std::string GMCommdList::_ShowDeviceInfo(const GMCmdArgs&) { return DeviceReport(); }

// Builds the whole report as text and changes nothing, so code other than the console command can
// use it too. The rows keep a fixed order in two blocks with a ruler between them.
std::string GMCommdList::DeviceReport() {
    using Platform::SystemInfo;
    const SystemInfo::Values& d = SystemInfo::Current();
    std::string t = "======Device Info=====\n";
    // Appends one "key=value" row to t, which it captures by reference, so t must outlive it.
    // FormatArg lets one helper take text, numbers and flags alike.
    auto line = [&t](const char* key, const Platform::FormatArg& value) {
        t += key;
        t += "=";
        t += value.ToText();
        t += "\n";
    };
    line("deviceType", Platform::DeviceTypeName(d.deviceType));
    line("Screen.width", Platform::Screen::width());
    line("Screen.height", Platform::Screen::height());
    // Formatted before the call to fix the float's form; the integer sizes above go in as they
    // are.
    line("Screen.dpi", Platform::FormatNumber(Platform::Screen::dpi(), true, "G7"));
    line("deviceName", d.deviceName);
    line("deviceModel", d.deviceModel);
    line("processorType", d.processorType);
    line("processorCount", d.processorCount);
    line("processorFrequency", d.processorFrequency);
    line("operatingSystem", d.operatingSystem);
    line("systemMemorySize", d.systemMemorySize);
    line("graphicsDeviceID", d.graphicsDeviceID);
    line("graphicsDeviceName", d.graphicsDeviceName);
    // Enum values are turned into names first, so that the row reads as a word instead of a
    // number.
    line("graphicsDeviceType", Platform::GraphicsDeviceTypeName(d.graphicsDeviceType));
    line("graphicsDeviceVersion", d.graphicsDeviceVersion);
    line("graphicsShaderLevel", d.graphicsShaderLevel);
    line("graphicsMemorySize", d.graphicsMemorySize);
    line("maxTextureSize", d.maxTextureSize);
    line("supportedRenderTargetCount", d.supportedRenderTargetCount);
    line("supportsImageEffects", d.supportsImageEffects);
    t += "=====================\n";
    line("npotSupport", Platform::NPOTSupportName(d.npotSupport));
    // Here, and for the vendor id and the unique identifier, the key is shorter than the field's
    // name. Anything that searches the report must look for the key as written.
    line("graphicsVendor", d.graphicsDeviceVendor);
    line("graphicsVendorID", d.graphicsDeviceVendorID);
    line("graphicsMultiThreaded", d.graphicsMultiThreaded);
    line("uniqueIdentifier", d.deviceUniqueIdentifier);
    line("supports2DArrayTextures", d.supports2DArrayTextures);
    line("supports3DTextures", d.supports3DTextures);
    line("supportsAccelerometer", d.supportsAccelerometer);
    line("supportsAudio", d.supportsAudio);
    line("supportsComputeShaders", d.supportsComputeShaders);
    line("supportsGyroscope", d.supportsGyroscope);
    line("supportsInstancing", d.supportsInstancing);
    line("supportsLocationService", d.supportsLocationService);
    line("supportsMotionVectors", d.supportsMotionVectors);
    line("supportsRawShadowDepthSampling", d.supportsRawShadowDepthSampling);
    line("supportsRenderToCubemap", d.supportsRenderToCubemap);
    line("supportsShadows", d.supportsShadows);
    line("supportsSparseTextures", d.supportsSparseTextures);
    line("supportsVibration", d.supportsVibration);
    // The blank lines set the report apart from whatever text follows it.
    t += "\n\n";
    return t;
}

}  // namespace Client
