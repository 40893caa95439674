#include "engine/TickTools.h"

#include <algorithm>
#include <limits>

#include "platform/Time.h"

namespace VantorEngine {

namespace {

struct TickState {
    // No budget test can time out before the first frame.
    float frameStartTime = std::numeric_limits<float>::max();
    std::vector<ITickable*> tickItems;
};

TickState& State() {
    static TickState* state = new TickState();
    return *state;
}

}  // namespace

bool TickTools::IsTimeout(float timeout) {
    return Platform::Time::realtimeSinceStartup() > State().frameStartTime + timeout;
}

void TickTools::Tick(float deltaTime) {
    State().frameStartTime = Platform::Time::realtimeSinceStartup();
    // Items attached or detached during the pass take part from the next frame.
    auto snapshot = State().tickItems;
    for (ITickable* item : snapshot) item->Tick(deltaTime);
}

void TickTools::AttachTick(ITickable* tickable) {
    if (tickable) State().tickItems.push_back(tickable);
}

void TickTools::DetachTick(ITickable* tickable) {
    if (!tickable) return;
    auto& items = State().tickItems;
    auto it = std::find(items.begin(), items.end(), tickable);
    if (it != items.end()) items.erase(it);
}

float TickTools::FrameStartTime() { return State().frameStartTime; }

void TickTools::ResetForTests() { State() = TickState(); }

}  // namespace VantorEngine
