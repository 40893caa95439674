/*
 * Keeps an item's id and reads its direction from it: "3" gives 3, while an id that is no whole
 * decimal gives 0 and a warning.
 */
#include "encounters/transfer/TransferItem.h"

#include "../DecimalText.h"
#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Format.h"

namespace Client::Transfer {

void TransferItem::SetID(const std::string& id) {
    _id = id;
    const auto direction = WholeDecimal(id);
    _direction = direction.value_or(0);
    if (!direction) VantorEngine::Console::LogWarning(Platform::Format(EncountersMessages::kTransferBadId, id));
}

}  // namespace Client::Transfer
