#include "entry/GameScripts.h"

namespace Client::GameScripts {

// The Lua host cannot require modules yet, so no script function is ever found.
bool CallModuleFunction(const std::string& module, const std::string& function) { return false; }

}  // namespace Client::GameScripts
