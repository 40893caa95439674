// The commands on scripts, expressions, game speed, sound and diagnostics.
#include "app/lua/LuaManager.h"
#include "debug/DebugMessages.h"
#include "debug/GCNotification.h"
#include "debug/GMCommdList.h"
#include "engine/Evaluator.h"
#include "client/GameUtility.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "presentation/audio/AudioEngine.h"

namespace Client {

namespace M = VantorEngine::DebugMessages;

std::string GMCommdList::_Reload(const GMCmdArgs& args) {
    if (args.Argc() < 2) return {};
    // Only through the host's loader: the module comes from the pack or the configured folders.
    auto reloader = LuaManager::Instance().RequireLuaTable(M::ReloaderModule);
    if (reloader.IsNone()) return M::NoLuaState;
    reloader.Invoke<void>(M::ReloadFunction, args.Argv(1));
    return Platform::Format(M::Reloaded, args.Argv(1));
}

std::string GMCommdList::_Eval(const GMCmdArgs& args) {
    if (args.Argc() < 2) return {};
    return VantorEngine::Evaluator::Eval(args.Argv(1)).ToString();
}

std::string GMCommdList::_ChangeGameBpm(const GMCmdArgs& args) {
    // Above 16 times the normal speed a frame covers so much game time that the run stalls.
    constexpr int kMaxBpm = 16 * 120;
    auto bpm = ParseNumber(args.Argv(1));
    if (!bpm || *bpm > kMaxBpm) return {};
    const int tempo = *bpm < 1 ? 1 : *bpm;
    GameUtility::ChangeGameSpeed(static_cast<float>(tempo) / 120.0f);
    return {};
}

std::string GMCommdList::_ToggleLogGC(const GMCmdArgs&) {
    if (!_logGCToggle) {
        VantorEngine::GCNotification::AddGCDone(&GMCommdList::_LogGCDone);
        _logGCToggle = true;
    } else {
        VantorEngine::GCNotification::RemoveGCDone(&GMCommdList::_LogGCDone);
        _logGCToggle = false;
    }
    return {};
}

void GMCommdList::_LogGCDone(int /*gen*/) { Platform::EngineConsole::Log(M::GCDoneLine); }

std::string GMCommdList::_ToggleLogLuaGC(const GMCmdArgs&) {
    auto& lua = LuaManager::Instance();
    lua.SetLogGC(!lua.LogGC());
    return {};
}

std::string GMCommdList::_ToggleMusicMute(const GMCmdArgs&) {
    _toggleMusicMute = !_toggleMusicMute;
    VantorEngine::AudioEngine::PostEvent2Audio(_toggleMusicMute ? M::MusicMute : M::MusicUnMute);
    return {};
}

std::string GMCommdList::_ThrowException(const GMCmdArgs&) { throw Platform::Exception(M::CausedByGm); }

}  // namespace Client
