#pragma once
// Everything the development servers report goes out as one JSON object per event. No event
// ever carries a key, an initialisation vector or a token.
#include <functional>
#include <nlohmann/json.hpp>

namespace DevServer {

// Called on the thread that saw the event: the game server's loop, or a worker of the login
// server. A sink shared by both must be thread-safe.
using EventSink = std::function<void(const nlohmann::json& event)>;

}  // namespace DevServer
