#pragma once
// The Lua host. Until it lands no interpreter exists: every call does nothing, handles are
// absent and the traceback is empty.
#include <string>

#include "engine/Singleton.h"

namespace Client {

class LuaManager : public VantorEngine::Singleton<LuaManager> {
public:
    void Init() { inited_ = true; }
    bool Inited() const { return inited_; }
    void Tick(float deltaTime) {}
    void LateTick(float deltaTime) {}
    void FixedTick(float deltaTime) {}
    void OnFocus(bool focus) {}
    void OnPause(bool pause) {}
    void Dispose() { inited_ = false; }
    std::string GetTraceBack() const { return {}; }

private:
    friend class VantorEngine::Singleton<LuaManager>;
    LuaManager() = default;
    bool inited_ = false;
};

}  // namespace Client
