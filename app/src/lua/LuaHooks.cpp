/*
 * Defines the host's callback slots, empty until assigned; LuaManager and LuaConst test each
 * before calling it.
 */
#include "app/lua/LuaHooks.h"

namespace Client {

std::function<std::string(const std::string&)> LuaHooks::GetFullPath;
std::function<bool()> LuaHooks::LoadFromInternet;
std::function<std::string()> LuaHooks::LuaPckOutputPath;
std::function<std::string()> LuaHooks::ResPath;

}  // namespace Client
