#include "network/PacketMatchWaiting.h"

#include "app/lua/LuaManager.h"
#include "engine/Console.h"
#include "network/NetTexts.h"
#include "platform/Exception.h"

namespace Client {

namespace {

struct WaitingHelper {
    LuaManager::LuaTable table;
    LuaManager::LuaFunction manualStart;
    LuaManager::LuaFunction manualEnd;
    uint64_t generation = 0;
};

WaitingHelper& Helper() {
    static WaitingHelper helper;
    return helper;
}

}  // namespace

bool PacketMatchWaiting::_GetWaitingHelper() {
    LuaManager& lua = LuaManager::Instance();
    if (!lua.Inited || !lua.State()) return false;
    WaitingHelper& h = Helper();
    // A helper of an earlier Lua state is gone with it.
    if (h.manualStart && h.manualStart.Generation() == h.generation) return true;
    h = WaitingHelper{};
    h.table = lua.GetTable("WaitingHelper");
    if (!h.table) return false;
    h.manualStart = h.table.GetLuaFunction("ManualStart");
    h.manualEnd = h.table.GetLuaFunction("ManualEnd");
    h.generation = h.manualStart.Generation();
    return true;
}

bool PacketMatchWaiting::_Call(bool start) {
    if (!_GetWaitingHelper()) {
        VantorEngine::Console::LogError(NetTexts::WaitingHelperMissing);
        return false;
    }
    const WaitingHelper& h = Helper();
    const LuaManager::LuaFunction& f = start ? h.manualStart : h.manualEnd;
    try {
        if (f) f.Call();
    } catch (const std::exception& e) {
        VantorEngine::Console::LogError(Platform::ExceptionMessage(e));
    }
    return true;
}

bool PacketMatchWaiting::StartWaiting() { return _Call(true); }

bool PacketMatchWaiting::EndWaiting() { return _Call(false); }

}  // namespace Client
