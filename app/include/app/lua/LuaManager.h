#pragma once
// The Lua host. Until it lands no interpreter exists, so the traceback is always empty.
#include <string>

#include "engine/Singleton.h"

namespace Client {

class LuaManager : public VantorEngine::Singleton<LuaManager> {
public:
    std::string GetTraceBack() const { return {}; }

private:
    friend class VantorEngine::Singleton<LuaManager>;
    LuaManager() = default;
};

}  // namespace Client
