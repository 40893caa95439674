/*
 * Passes speech bubble requests from the agents on to the scripts.
 */
#include "TalkBubble.h"

#include "app/lua/ScriptCall.h"
#include "app/lua/ScriptNames.h"

namespace Client {

bool ShowTalkBubble(int64_t characterId, int32_t bubbleId) {
    // Static, so one call object serves all requests and is built on the first one.
    static ScriptCall show(ScriptNames::TalkBubbleManager, ScriptNames::Show);
    return show.Call(characterId, bubbleId);
}

}  // namespace Client
