#pragma once
// Developer tools. Until the command console lands there is nothing to start or update.
#include "engine/Singleton.h"

namespace Client {

class DebugManager : public VantorEngine::Singleton<DebugManager> {
public:
    void Init() {}
    void Update() {}
    void Release() {}

private:
    friend class VantorEngine::Singleton<DebugManager>;
    DebugManager() = default;
};

}  // namespace Client
