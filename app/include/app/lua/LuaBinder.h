#pragma once
// Registration of the script-visible API. Each subsystem adds its registration (in its own
// file) before the host starts; Bind runs them in the order added, after the host's own.
#include <functional>
#include <string>
#include <vector>

#include "platform/lua/LuaState.h"

namespace Client {

class LuaBinder {
public:
    using Registration = std::function<void(Platform::Lua::Registrar&)>;
    // Registers everything, then logs "Register lua type cost time: {0}" (seconds).
    static void Bind(Platform::Lua::LuaState& state);
    static void AddRegistration(Registration reg);
    static void ResetForTests();
};

// Delegate types scripts can turn functions into. Conversions themselves are templates of the
// binding layer; this table lists the types registered with their constructor functions.
class DelegateFactory {
public:
    using Registration = std::function<void(Platform::Lua::Registrar&)>;
    // Clears the table and fills it again from the providers.
    static void Init();
    static void AddProvider(std::string name, Registration reg);
    static const std::vector<std::pair<std::string, Registration>>& dict();
    static void ResetForTests();
};

}  // namespace Client
