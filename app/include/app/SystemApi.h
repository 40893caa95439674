#pragma once
// The calls into the phone's host application. Until the bridge lands there is never a host
// here, so every call gives the neutral answer of a run without one.
#include <string>

namespace VantorEngine::VantorSystem {

struct SystemApi {
    void SetGameInteraction(const std::string& interactionHandler) {}
    void ShowMemoryInfo() {}
    std::string GetSDKDeviceId() { return {}; }
};

}  // namespace VantorEngine::VantorSystem
