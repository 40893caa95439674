#pragma once
// The network manager. Until the connection state machine lands there is never a connection:
// receive and send have nothing to do.
#include "engine/Singleton.h"

namespace Client {

class NetManager : public VantorEngine::Singleton<NetManager> {
public:
    void Init() { inited_ = true; }
    void TickRecv(float deltaTime) {}
    void Tick(float deltaTime) {}
    void TickSend(float deltaTime) {}
    void Release();
    bool IsInited() const { return inited_; }

private:
    friend class VantorEngine::Singleton<NetManager>;
    NetManager() = default;
    bool inited_ = false;
};

}  // namespace Client
