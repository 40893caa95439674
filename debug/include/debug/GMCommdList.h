#pragma once
// The game's console commands: cheats on the player and the monsters, graphics and display
// switches, inspection of characters, the device and the hit statistics, scripts, game speed
// and music, and the GM requests to the game server. Registered after the console's built-ins;
// each handler checks at run time that what it acts on exists, since they are registered long
// before the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debug/GMCmdConsole.h"

namespace Client {

class GMCommdList {
public:
    using GMCmdArgs = VantorEngine::GMCmdArgs;

    static void RegisterCommands();
    static void _registerCM(const std::string& name, const std::string& desc,
                            VantorEngine::GMCmdConsole::GMCmdHandler handler, int flags);

    // "A number": an optional sign and decimal digits only, within int32.
    static std::optional<int32_t> ParseNumber(const std::string& word);

    // Player and monsters.
    static std::string _WudiHandler(const GMCmdArgs& args);
    static std::string _MMpHandler(const GMCmdArgs& args);
    static std::string _RCDHandler(const GMCmdArgs& args);
    static std::string _KillAllMonsters(const GMCmdArgs& args);
    static std::string _Suicide(const GMCmdArgs& args);
    static std::string _Revive(const GMCmdArgs& args);
    static std::string _FixPos(const GMCmdArgs& args);
    static std::string _AddBuffHandler(const GMCmdArgs& args);
    static std::string _SpawnMonsterGroup(const GMCmdArgs& args);
    static std::string _SpawnMonster(const GMCmdArgs& args);
    static std::string _DisableAI(const GMCmdArgs& args);
    static std::string _EnableAI(const GMCmdArgs& args);
    static std::string _ShowStatus(const GMCmdArgs& args);
    static std::string _AllCharacterInfo(const GMCmdArgs& args);
    static std::string _ShowPerfectDamageRate(const GMCmdArgs& args);

    // Server requests.
    static std::string _CompleteStage(const GMCmdArgs& args);
    static std::string _EnterRoom(const GMCmdArgs& args);
    static std::string _UnlockFreature(const GMCmdArgs& args);
    static std::string _UnlockHero(const GMCmdArgs& args);
    static std::string _AddItem(const GMCmdArgs& args);
    static std::string _AddItems(const GMCmdArgs& args);
    static std::string _AddGold(const GMCmdArgs& args);
    static std::string _AddDiamond(const GMCmdArgs& args);
    static std::string _AddPaiPaiEnergy(const GMCmdArgs& args);

    // Graphics and display.
    static std::string _VSyncCountHandler(const GMCmdArgs& args);
    static std::string _TargetFrameHandler(const GMCmdArgs& args);
    static std::string _ToggleBloomHandler(const GMCmdArgs& args);
    static std::string _SetBloomRHandler(const GMCmdArgs& args);
    static std::string _ToggleColorGradingHandler(const GMCmdArgs& args);
    static std::string _ToggleFog(const GMCmdArgs& args);
    static std::string _ToggleScene(const GMCmdArgs& args);
    static std::string _ToggleGfx(const GMCmdArgs& args);
    static std::string _ToggleFPS(const GMCmdArgs& args);
    static std::string _ToggleMSAA(const GMCmdArgs& args);
    static std::string _ShowResolution(const GMCmdArgs& args);
    static std::string _SetResolution(const GMCmdArgs& args);
    static std::string _SetQuality(const GMCmdArgs& args);
    static std::string _ShowDeviceInfo(const GMCmdArgs& args);

    // Scripts, time, sound and diagnostics.
    static std::string _Reload(const GMCmdArgs& args);
    static std::string _Eval(const GMCmdArgs& args);
    static std::string _ChangeGameBpm(const GMCmdArgs& args);
    static std::string _ToggleLogGC(const GMCmdArgs& args);
    static std::string _ToggleLogLuaGC(const GMCmdArgs& args);
    static std::string _ToggleMusicMute(const GMCmdArgs& args);
    static std::string _ThrowException(const GMCmdArgs& args);
    static void _LogGCDone(int gen);

    // The two switches, false again (they otherwise live as long as the process).
    static void ResetForTests();

    static bool _logGCToggle;
    static bool _toggleMusicMute;

    // The device report's text.
    static std::string DeviceReport();
};

}  // namespace Client
