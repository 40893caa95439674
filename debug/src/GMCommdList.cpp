// The command table, the argument rules and the GM requests to the game server.
#include "debug/GMCommdList.h"

#include "characters/MonsterManager.h"
#include "debug/DebugMessages.h"
#include "debug/GMCmdNumber.h"
#include "network/NetManager.h"
#include "platform/Format.h"
#include "protocol/items.pb.h"

namespace Client {

namespace M = VantorEngine::DebugMessages;
using VantorEngine::GMCmdConsole;

// True exactly while _LogGCDone is registered with GCNotification; _ToggleLogGC changes the
// registration and the flag together, so set neither alone.
bool GMCommdList::_logGCToggle = false;
// The last mute state posted to the audio engine. ResetForTests clears it without posting an
// event, so the sound itself is not changed there.
bool GMCommdList::_toggleMusicMute = false;

namespace {

// The handler is a plain function pointer, so a command must be a static function that takes the
// split words and returns the text to show; empty text means there is nothing to report.
struct CommandRow {
    const char* name;
    const char* desc;
    std::string (*handler)(const VantorEngine::GMCmdArgs&);
};

using G = GMCommdList;
// A command exists once it has a row here, since RegisterCommands walks the whole table. The name
// is the word typed in the console and can differ from the word sent to the server: unlockFeature
// goes out as "jiesuo" and AddDiamond as "addzuanshi".
const CommandRow kCommands[] = {
    {"wudi", "无敌", &G::_WudiHandler},
    {"KillAllMonster", "KillAllMonster", &G::_KillAllMonsters},
    {"passstage", "完成当前关卡", &G::_CompleteStage},
    {"enterroom", "进入房间", &G::_EnterRoom},
    {"AddItem", "加道具", &G::_AddItem},
    {"AddItems", "加道具", &G::_AddItems},
    {"AddGold", "加黄金", &G::_AddGold},
    {"AddDiamond", "加钻石", &G::_AddDiamond},
    {"mmp", "无限蓝", &G::_MMpHandler},
    {"rcd", "冷却缩减", &G::_RCDHandler},
    {"vsync", "垂直同步", &G::_VSyncCountHandler},
    {"tframe", "帧数", &G::_TargetFrameHandler},
    {"tbloom", "bloom", &G::_ToggleBloomHandler},
    {"bloomRadius", "bloomRadius", &G::_SetBloomRHandler},
    {"tcolorgrading", "colorgrading", &G::_ToggleColorGradingHandler},
    {"toggleFog", "toggleFog", &G::_ToggleFog},
    {"toggleScene", "toggleScene", &G::_ToggleScene},
    {"toggleGfx", "toggleGfx", &G::_ToggleGfx},
    {"toggleFPS", "toggleFPS", &G::_ToggleFPS},
    {"toggleMSAA", "toggleMSAA", &G::_ToggleMSAA},
    {"showResolution", "showResolution", &G::_ShowResolution},
    {"setResolution", "setResolution", &G::_SetResolution},
    {"setQuality", "setQuality", &G::_SetQuality},
    {"deviceInfo", "deviceInfo", &G::_ShowDeviceInfo},
    {"reload", "reload", &G::_Reload},
    {"addbuff", "加buff", &G::_AddBuffHandler},
    {"disableAI", "disableAI", &G::_DisableAI},
    {"enableAI", "enableAI", &G::_EnableAI},
    {"fixPos", "fixPos", &G::_FixPos},
    {"showstatus", "显示属性", &G::_ShowStatus},
    {"allcharacterinfo", "显示所有角色数据", &G::_AllCharacterInfo},
    {"eval", "测试表达式", &G::_Eval},
    {"SpawnMonsterGroup", "SpawnMonsterGroup", &G::_SpawnMonsterGroup},
    {"SpawnMonster", "SpawnMonster", &G::_SpawnMonster},
    {"pDamageRate", "显示p点伤害概率", &G::_ShowPerfectDamageRate},
    {"toggleLogGC", M::LogGCDescription, &G::_ToggleLogGC},
    {"toggleLogLuaGC", "Log Lua GC", &G::_ToggleLogLuaGC},
    {"AddPaiPaiEnergy", "添加拍拍能量", &G::_AddPaiPaiEnergy},
    {"Suicide", "Suicide", &G::_Suicide},
    {"unlockFeature", "unlockFeature", &G::_UnlockFreature},
    {"unlockHero", "unlockHero", &G::_UnlockHero},
    {"Revive", "Revive", &G::_Revive},
    {"changeBpm", "Change Game Bpm", &G::_ChangeGameBpm},
    {"throwException", "throwException", &G::_ThrowException},
    {"toggleMusicMute", "Mute Music", &G::_ToggleMusicMute},
};

// A range of "AddItems" is sent in one frame; a longer one would flood the send buffer.
constexpr int64_t kMaxItemRange = 1000;

// The request is queued for the game server, which holds the authority over GM requests: the
// client checks no right of its own. Before the network starts the request is dropped.
void SendGM(const std::string& gm, std::vector<std::string> params) {
    C2SGMMessage message;
    message.set_gm(gm);
    // The list is taken by value so that each string can be moved into the message; the order of
    // the parameters is kept.
    for (auto& p : params) message.add_params(std::move(p));
    NetManager::Instance().SendProtoPacket(message);
}

// The number of argument k in plain decimal, or none.
std::optional<std::string> NumberText(const VantorEngine::GMCmdArgs& args, int k) {
    auto n = GMCommdList::ParseNumber(args.Argv(k));
    if (!n) return std::nullopt;
    // The value is printed again from the parsed integer, so the server gets one spelling however
    // the number was typed.
    return std::to_string(*n);
}

// An amount goes out as typed, once it reads as a number.
std::string SendAmount(const VantorEngine::GMCmdArgs& args, const std::string& missing, const char* gm) {
    // Argc counts the command name too, so 2 means the name and one argument. The caller passes
    // the text for a missing amount ready made, because it differs by command.
    if (args.Argc() < 2) return missing;
    // The parsed value is only a test here; the next step sends the original word, unlike SendId.
    if (!GMCommdList::ParseNumber(args.Argv(1))) return M::ParamNotNumber;
    SendGM(gm, {args.Argv(1)});
    return {};
}

// A room, feature or hero id goes out in plain decimal.
std::string SendId(const VantorEngine::GMCmdArgs& args, const char* gm) {
    auto id = NumberText(args, 1);
    // A word that is no number ends the command quietly: no request goes out and no text comes
    // back.
    if (!id) return {};
    SendGM(gm, {*id});
    return {};
}

}  // namespace

void GMCommdList::RegisterCommands() {
    // Every command gets the same flags; a command that needs its own would need a further column
    // in CommandRow.
    for (const CommandRow& row : kCommands) _registerCM(row.name, row.desc, row.handler, VantorEngine::GMCmdFlags::CMD_FL_ALL);
}

void GMCommdList::_registerCM(const std::string& name, const std::string& desc, GMCmdConsole::GMCmdHandler handler,
                              int flags) {
    GMCmdConsole::Instance().AddCommand(name, desc, std::move(handler), flags);
}

// The one number rule for the handlers in all the command sources. The result is a 32-bit integer
// or none, so callers test it before use.
std::optional<int32_t> GMCommdList::ParseNumber(const std::string& word) { return ParseGMNumber(word); }

void GMCommdList::ResetForTests() {
    // Toggling while the flag is set removes the callback. Clearing the flag alone would leave it
    // registered, and the next toggle would add it a second time. The empty argument list is fine
    // because _ToggleLogGC ignores its arguments.
    if (_logGCToggle) _ToggleLogGC({});
    _logGCToggle = false;
    _toggleMusicMute = false;
}

std::string GMCommdList::_CompleteStage(const GMCmdArgs&) {
    SendGM("passstage", {});
    // The monsters are also killed locally, whether or not the request could be sent.
    Character::MonsterManager::Instance().KillAllMonsters();
    return {};
}

std::string GMCommdList::_EnterRoom(const GMCmdArgs& args) { return SendId(args, "enterroom"); }
std::string GMCommdList::_UnlockFreature(const GMCmdArgs& args) { return SendId(args, "jiesuo"); }
std::string GMCommdList::_UnlockHero(const GMCmdArgs& args) { return SendId(args, "unlockHero"); }

std::string GMCommdList::_AddGold(const GMCmdArgs& args) {
    return SendAmount(args, Platform::Format(M::AmountMissing, "AddGold"), "addgold");
}
std::string GMCommdList::_AddDiamond(const GMCmdArgs& args) {
    return SendAmount(args, Platform::Format(M::AmountMissing, "AddDiamond"), "addzuanshi");
}
std::string GMCommdList::_AddPaiPaiEnergy(const GMCmdArgs& args) {
    return SendAmount(args, M::EnergyMissing, "addnengliang");
}

std::string GMCommdList::_AddItem(const GMCmdArgs& args) {
    // The name takes one place in Argc, so "AddItem 101 5 102 3" has Argc 5 and gives 5 / 2 = 2
    // pairs, at words 1-2 and 3-4. The name alone gives 0 pairs and the usage text.
    const int pairs = args.Argc() / 2;
    if (pairs == 0) return M::ItemPairs;
    std::vector<std::string> params;
    for (int k = 0; k < pairs; ++k) {
        const int p = 2 * k + 1;
        const int q = 2 * k + 2;
        // Both words of a pair are checked before either is stored, and a bad word returns before
        // SendGM, so a list with one error sends nothing at all. The message carries the word's
        // position, counted from 1.
        if (!ParseNumber(args.Argv(p))) return Platform::Format(M::NotNumberIndex, p);
        if (!ParseNumber(args.Argv(q))) return Platform::Format(M::NotNumberIndex, q);
        params.push_back(args.Argv(p));
        params.push_back(args.Argv(q));
    }
    // All pairs travel in one request, whereas _AddItems sends one request for each id.
    SendGM("additem", std::move(params));
    return {};
}

std::string GMCommdList::_AddItems(const GMCmdArgs& args) {
    if (args.Argc() != 3) return M::ItemPairs;
    auto first = ParseNumber(args.Argv(1));
    if (!first) return Platform::Format(M::NotNumberIndex, 0);
    auto last = ParseNumber(args.Argv(2));
    if (!last) return Platform::Format(M::NotNumberIndex, 1);
    // 64-bit, so a range that ends at the largest id still ends.
    const int64_t from = *first;
    const int64_t to = *last;
    // The difference is one less than the number of ids, hence the >=: 1 to 1000 differs by 999
    // and passes with 1000 requests, while 1 to 1001 differs by 1000 and is refused. In 64 bits
    // the subtraction cannot overflow for any two 32-bit ends.
    if (to - from >= kMaxItemRange) return Platform::Format(M::ItemRangeTooLong, kMaxItemRange);
    // Both ends are included, so equal ends send one request. If the first id is larger than the
    // last, the loop does not run and the command returns empty text.
    for (int64_t id = from; id <= to; ++id) SendGM("additem", {std::to_string(id), "1"});
    return {};
}

}  // namespace Client
