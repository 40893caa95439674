// Text as a message from the host application, with a login and a bind waiting. Beyond not
// crashing: a message logged as rejected changes nothing, and a callback that runs hears the
// account the handler keeps.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "app/PlatformMessageHandler.h"
#include "platform/EngineConsole.h"

using VantorEngine::PlatformMessageHandler;

namespace {

// A rejection shows only as a log message, so the console callback notes it here for the checks.
bool g_rejected = false;

struct Heard {
    std::string id, token;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Just the echo is turned off; messages must still reach the callback below, or no rejection
    // would be noticed.
    Platform::EngineConsole::SetEcho(false);
    Platform::EngineConsole::AddCallback(Platform::EngineConsole::Callback(
        [](const std::string& message, const std::string&, Platform::LogType) {
            if (message.rfind("[PlatformMessageHandler] message rejected: ", 0) == 0) g_rejected = true;
        }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlatformMessageHandler& handler = PlatformMessageHandler::Instance();
    // The handler is one instance for the whole run, so what the previous input left in it has to
    // go first.
    handler.ResetForTests();
    handler.GameId = "id-before";
    handler.GameToken = "token-before";
    std::optional<Heard> login, bind;
    handler.ProcessLoginCallBack([&](const std::string& id, const std::string& token) { login = Heard{id, token}; });
    handler.ProcessBindCallBack([&](const std::string& id, const std::string& token) { bind = Heard{id, token}; });

    // Cleared after the preparation, so that only a rejection of this input counts.
    g_rejected = false;
    handler.HandlePlatformMessage(std::string(reinterpret_cast<const char*>(data), size));

    if (g_rejected) {
        Fuzz::Check(handler.GameId == "id-before" && handler.GameToken == "token-before" && !login && !bind &&
                        handler.HasPendingLogin() && handler.HasPendingBind(),
                    "a rejected message changed the handler");
    }
    for (const auto* heard : {&login, &bind}) {
        // A callback may also run with an empty id; its values are then not compared.
        if (*heard && !(*heard)->id.empty())
            Fuzz::Check((*heard)->id == handler.GameId && (*heard)->token == handler.GameToken,
                        "a callback heard another account than the one kept");
    }
    Fuzz::Check(!(login && bind), "one message answered both the login and the bind");
    // The callbacks refer to the local login and bind, so the handler, which outlives this call,
    // must not keep them.
    handler.ResetForTests();
    return 0;
}
