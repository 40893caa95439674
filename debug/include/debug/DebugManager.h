#pragma once
// Developer tools. For now they are the console: its start brings the built-in commands and
// the log capture, its release takes them away again.
#include "debug/GMCmdConsole.h"
#include "engine/Singleton.h"

namespace Client {

class DebugManager : public VantorEngine::Singleton<DebugManager> {
public:
    void Init() { VantorEngine::GMCmdConsole::Instance().Init(); }
    void Update() {}
    void Release() { VantorEngine::GMCmdConsole::Instance().Release(); }

private:
    friend class VantorEngine::Singleton<DebugManager>;
    DebugManager() = default;
};

}  // namespace Client
