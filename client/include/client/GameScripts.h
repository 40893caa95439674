#pragma once
// The few script calls the game application makes by module and function name.
#include <string>

namespace Client::GameScripts {

// Requires the module and calls its function without arguments when both exist; false when
// either is missing or there is no interpreter.
bool CallModuleFunction(const std::string& module, const std::string& function);

}  // namespace Client::GameScripts
