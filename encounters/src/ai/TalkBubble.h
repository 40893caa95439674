#pragma once
// The scripts' speech bubble over a character, shared by every agent that makes one speak.
#include <cstdint>

namespace Client {

// Nothing when the scripts offer no bubble function yet; whether there was one.
bool ShowTalkBubble(int64_t characterId, int32_t bubbleId);

}  // namespace Client
