#pragma once
// Receives the text messages of the host application. Until the handler lands it keeps the
// last message and does nothing else with it.
#include <string>

#include "engine/Singleton.h"

namespace Client {

class PlatformMessageHandler : public VantorEngine::Singleton<PlatformMessageHandler> {
public:
    void HandlePlatformMessage(const std::string& text) { lastMessage_ = text; }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    friend class VantorEngine::Singleton<PlatformMessageHandler>;
    PlatformMessageHandler() = default;
    std::string lastMessage_;
};

}  // namespace Client
