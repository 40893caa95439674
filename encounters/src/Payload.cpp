/*
 * Logs an error naming the handler and the payload's held type, or "none" for an empty payload.
 */
#include "Payload.h"

#include "encounters/EncountersMessages.h"
#include "engine/Console.h"

namespace Client {

void WrongPayload(const char* handler, const std::any& data) {
    VantorEngine::Console::LogError(EncountersMessages::kWrongPayload, handler,
                                    data.has_value() ? data.type().name() : "none");
}

}  // namespace Client
