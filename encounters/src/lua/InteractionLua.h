#pragma once
#include "platform/lua/LuaRegistrar.h"

namespace Client {

// Inside the Client module: Client.Interaction.InteractionInterface and Client.Npc.NpcInterface.
void RegisterInteractionLua(Platform::Lua::Registrar& r);

}  // namespace Client
