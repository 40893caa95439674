/*
 * Exposes the game's settings, utility calls and run options to Lua scripts, and gives LuaBinder
 * the list of registration functions for the client's areas. InstallLuaRegistrations is the entry
 * point: it hands over function pointers, so RegisterEntryLua and RegisterEntrySingletonsLua do
 * their work when they are called with a Registrar, not during the install. The bindings own no
 * state; scripts read and change the members of GameSetting, GameUtility, ScriptRunOptions and
 * Main directly or through their methods.
 */
#include "client/EntryLua.h"

#include "app/lua/LuaBinder.h"
#include "assets/lua/AssetsLua.h"
#include "assets/lua/LauncherLua.h"
#include "characters/CharacterUtility.h"
#include "characters/lua/CharactersLua.h"
#include "encounters/lua/EncountersLua.h"
#include "network/lua/NetworkLua.h"
#include "engine/lua/EngineLua.h"
#include "client/GameSetting.h"
#include "client/GameUtility.h"
#include "client/Main.h"
#include "client/ScriptRunOptions.h"
#include "engine/Console.h"
#include "presentation/lua/PresentationLua.h"
#include "skills/lua/SkillsLua.h"
#include "staticdata/lua/StaticDataLua.h"

namespace Client {

// Kept apart from RegisterEntryLua because it goes into another module: this one is added under
// "VantorEngine", the GameSetting class itself under "Client". The string joins that module name
// and the class name, so a rename of either has to be made here too.
void RegisterEntrySingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<GameSetting>(r, "Client.GameSetting");
}

// The quoted names are what scripts use. Renaming a C++ member leaves scripts working as long as
// its string stays, while a changed string still compiles and breaks the scripts that use it.
void RegisterEntryLua(Platform::Lua::Registrar& r) {
    using GS = GameSetting;
    // The second template argument names the singleton base, the same instantiation that
    // RegisterEntrySingletonsLua registers. Property goes through a getter and setter pair,
    // whereas Field binds the data member itself, so access to CurrentQuality or the memory and
    // device flags runs no GameSetting code.
    r.Class<GS, VantorEngine::Singleton<GS>>("GameSetting")
        .Constant("RefHighHeight", GS::RefHighHeight)
        .Constant("RefLowHeight", GS::RefLowHeight)
        .Method("InitSettings", &GS::InitSettings)
        .Method("SetDefaultSettings", &GS::SetDefaultSettings)
        .Method("SaveCustomSettings", &GS::SaveCustomSettings)
        .Method("SetQuality", &GS::SetQuality)
        .Property("EnableBloom", &GS::EnableBloom, &GS::SetEnableBloom)
        .Property("EnableFog", &GS::EnableFog, &GS::SetEnableFog)
        .Property("HighFrame", &GS::HighFrame, &GS::SetHighFrame)
        .Property("HighResolution", &GS::HighResolution, &GS::SetHighResolution)
        .Property("AntiAliasing", &GS::AntiAliasing, &GS::SetAntiAliasing)
        .Method("SetQualityAntiAliasingLevel", &GS::SetQualityAntiAliasingLevel)
        .Method("GetQualityAntiAliasingLevel", &GS::GetQualityAntiAliasingLevel)
        .Method("SetResolution", &GS::SetResolution)
        .Method("CurrentLanguage", &GS::CurrentLanguage)
        .Method("CurrentLanguageInt", &GS::CurrentLanguageInt)
        .Method("ChangeLanguage", &GS::ChangeLanguage)
        .Method("GetLanguageSetting", &GS::GetLanguageSetting)
        .Method("DeviceID", &GS::DeviceID)
        .Field("CurrentQuality", &GS::CurrentQuality)
        .Field("BigMemory", &GS::BigMemory)
        .Field("LowMemory", &GS::LowMemory)
        .Field("HighDevice", &GS::HighDevice)
        .Field("LowDevice", &GS::LowDevice)
        .End();

    using GU = GameUtility;
    // All entries are static, so scripts need no GameUtility object. The scene setter takes its
    // table by value and moves it into GU::scene, replacing the previous one.
    r.Class<GU>("GameUtility")
        .StaticProperty("scene", [] { return GU::scene; }, [](Platform::Lua::LuaTable t) { GU::scene = std::move(t); })
        .StaticMethod("OnPause", &GU::OnPause)
        .StaticMethod("CollectGarbage", &GU::CollectGarbage)
        .StaticMethod("RegisterGlobalTimeScaleListener", &GU::RegisterGlobalTimeScaleListener)
        .StaticMethod("UnregisterGlobalTimeScaleListener", &GU::UnregisterGlobalTimeScaleListener)
        .StaticMethod("RegisterSpecialTimeScaleListener", &GU::RegisterSpecialTimeScaleListener)
        .StaticMethod("UnregisterSpecialTimeScaleListener", &GU::UnregisterSpecialTimeScaleListener)
        .StaticMethod("ChangeGameSpeed", &GU::ChangeGameSpeed)
        .StaticMethod("GetGlobalDeltaTime", &GU::GetGlobalDeltaTime)
        .StaticMethod("GetUnscaleDeltaTime", &GU::GetUnscaleDeltaTime)
        .StaticMethod("ResetMainLight", &GU::ResetMainLight)
        .StaticMethod("HideLaucherUI", &GU::HideLaucherUI)
        .StaticMethod("AddMainLightCullingMask", &GU::AddMainLightCullingMask)
        .StaticMethod("ClearMainLightCullingMask", &GU::ClearMainLightCullingMask)
        .StaticMethod("IsStageClearResources", &GU::IsStageClearResources)
        .StaticMethod("SetCurScene", &GU::SetCurScene)
        .End();

    using RO = ScriptRunOptions;
    // Scripts see ScriptRunOptions under the shorter name RunOptions, and Seed comes from Main
    // instead. The properties have getters only, and each lambda reads the variable when called,
    // so a value set after registration is still seen.
    r.Class<RO>("RunOptions")
        .StaticProperty("Seed", [] { return Main::RunSeed; })
        .StaticProperty("Offline", [] { return RO::Offline; })
        .StaticProperty("LoginUrl", [] { return RO::LoginUrl; })
        .StaticProperty("ServerId", [] { return RO::ServerId; })
        .StaticMethod("FailRun",
                      [](std::string reason) {
                          // The first reason holds: later failures tend to follow from it.
                          if (RO::RunFailed) return;
                          // This flag is what turns later calls away. FailRun only records and
                          // logs: it returns to the calling script, which carries on with its next
                          // statement.
                          RO::RunFailed = true;
                          // An empty reason is replaced, so FailReason has text whenever a failure
                          // was recorded here.
                          RO::FailReason = reason.empty() ? "no reason given" : std::move(reason);
                          // Reads FailReason because the parameter may have been moved from on the
                          // line before.
                          VantorEngine::Console::LogError("[run] the scripts ended the run as failed: " + RO::FailReason);
                      })
        .End();
}

// Each entry gives a step, a module name, the function to call and a label for the area it belongs
// to. A new registration function has no effect on scripts until it is listed here.
void InstallLuaRegistrations() {
    using Step = LuaBinder::Step;
    // Module names repeat on purpose: "VantorEngine" and "Client" are each filled by several
    // functions from different areas, so an entry adds to a module rather than defining it whole.
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterEntrySingletonsLua, "entry");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterEntryLua, "entry");
    LuaBinder::AddRegistration(Step::Modules, "StaticData", &StaticData::RegisterLua, "staticdata");
    // Called directly, unlike the pointers around it, so it runs during the install and at this
    // place in the sequence.
    VantorEngine::InstallAssetsLua();
    // Global entries name no module; they stand beside the module entries of their own area.
    LuaBinder::AddRegistration(Step::Global, "", &RegisterAttributeLua, "characters");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterCharactersLua, "characters");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterCharactersSingletonsLua, "characters");
    // Also runs at once, before the skills entries and those after them are added.
    Character::CharacterUtility::DeclareDelegateTypes();
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterSkillsSingletonsLua, "skills");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterSkillsLua, "skills");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterLauncherEngineLua, "launcher");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterLauncherLua, "launcher");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterNetworkSingletonsLua, "network");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterNetworkLua, "network");
    LuaBinder::AddRegistration(Step::Global, "", &RegisterEncountersGlobalLua, "encounters");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterEncountersSingletonsLua, "encounters");
    // The label "encounters.scene" covers two modules, this one and "ClientArt", so label and
    // module name vary independently.
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterEncountersEngineLua, "encounters.scene");
    LuaBinder::AddRegistration(Step::Modules, "ClientArt", &RegisterEncountersArtLua, "encounters.scene");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterEncountersLua, "encounters");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterPresentationEngineLua, "presentation");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterPresentationLua, "presentation");
    LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterPresentationUiEngineLua, "presentation.ui");
    LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterPresentationUiLua, "presentation.ui");
    LuaBinder::AddRegistration(Step::Global, "", &RegisterPresentationUiGlobalLua, "presentation.ui");
    // From here on each module has a single registration function, which makes that function the
    // one place to look for the module's contents.
    LuaBinder::AddRegistration(Step::Modules, "UGUI.Extension", &RegisterPresentationUiExtensionLua, "presentation.ui");
    LuaBinder::AddRegistration(Step::Modules, "Tween", &RegisterTweenLua, "presentation.tween");
    LuaBinder::AddRegistration(Step::Modules, "CacheListControl", &RegisterCacheListLua, "presentation.cachelist");
    LuaBinder::AddRegistration(Step::Modules, "FaceManager", &RegisterFaceLua, "presentation.face");
}

}  // namespace Client
