/*
 * Connects the lower layers to the higher ones by filling their function slots, then runs the
 * script, room HUD and template codec registrations. The slots hold plain functions or small
 * lambdas without captures, so nothing here has a lifetime to manage. A second call assigns the
 * same slots again.
 */
#include "client/EntryHooks.h"

#include "app/lua/LuaHooks.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/LauncherFiles.h"
#include "debug/SignGestureManager.h"
#include "encounters/interaction/RoomHudSources.h"
#include "encounters/scene/SceneCodecs.h"
#include "engine/VantorMain.h"
#include "client/EntryLua.h"
#include "client/GameSetting.h"
#include "network/NetManager.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/UiCodecs.h"
#include "presentation/tween/TweenCodecs.h"
#include "presentation/ui/UiCodecs.h"
#include "staticdata/StaticDataHooks.h"

namespace Client {

void InstallEngineHooks() {
    using VantorEngine::LoadResourceUrlUtils;
    VantorEngine::EngineHooks::InitBaseUrl = &LoadResourceUrlUtils::InitBaseUrl;
    // The singleton is looked up when the hook runs, not while it is being installed.
    VantorEngine::EngineHooks::TickGestures = [] { VantorEngine::SignGestureManager::Instance().Tick(); };
    LuaHooks::GetFullPath = [](const std::string& localPath) { return LoadResourceUrlUtils::GetFullPath(localPath); };
    LuaHooks::LoadFromInternet = &LoadResourceUrlUtils::LoadFromInternet;
    StaticData::StaticDataHooks::GetFullPath = [](const std::string& localPath) {
        return LoadResourceUrlUtils::GetFullPath(localPath);
    };
    // Asks on each call, so a changed language shows at the next query without installing the hook
    // again.
    StaticData::StaticDataHooks::CurrentLanguage = [] { return GameSetting::Instance().CurrentLanguageInt(); };
    NetManager::GameHooks().deviceId = [] { return GameSetting::Instance().DeviceID(); };
    // Reads the config file object at call time; no version is stored here.
    NetManager::GameHooks().serverVersion = [] {
        return VantorEngine::ConfigFileTools::Instance().GetConfigFile().ServerVersion;
    };
    InstallLuaRegistrations();
    Interaction::InstallRoomHudSources();
    // Before any template is read: the launcher's window is the first.
    RegisterTemplateCodecs();
}

// Each layer registers its own component classes, so a new component's codec belongs in its
// layer's function.
void RegisterTemplateCodecs() {
    Platform::RegisterUiTemplateCodecs();
    Platform::RegisterRenderTemplateCodecs();
    VantorEngine::RegisterPresentationUiCodecs();
    Tween::RegisterTweenCodecs();
    RegisterSceneCodecs();
}

}  // namespace Client
