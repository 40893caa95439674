#include "encounters/transfer/TransferItem.h"

#include <charconv>

#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Format.h"

namespace Client::Transfer {

void TransferItem::SetID(const std::string& id) {
    _id = id;
    int direction = 0;
    const char* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, direction);
    if (id.empty() || ec != std::errc() || ptr != end) {
        _direction = 0;
        VantorEngine::Console::LogWarning(Platform::Format(EncountersMessages::kTransferBadId, id));
        return;
    }
    _direction = direction;
}

}  // namespace Client::Transfer
