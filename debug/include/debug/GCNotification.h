#pragma once
// A notice of finished memory collections. The collector here is the Lua host's: while anyone
// listens, an unreachable sentinel with a finaliser sits in the Lua state, reports each
// collection that finalises it as GCDone(0) and plants a fresh one. Without a Lua state at
// subscription nothing is reported. Finalisers run inside the collector, on the main thread.
#include <cstdint>
#include <functional>

#include "platform/Event.h"

struct lua_State;

namespace VantorEngine {

class GCNotification {
public:
    using Handler = Platform::Delegate<void(int generation)>;

    // Subscribing while nobody listens arms the sentinel in the Lua host's state.
    static void AddGCDone(Handler handler);
    static void RemoveGCDone(const Handler& handler);
    static int SubscriberCount();
    // Arms a sentinel in that state unless one is still pending there (the subscription does
    // this for the host's state).
    static void Arm(lua_State* L);
    // No subscribers (the sentinel in a live state then goes quiet at its next collection).
    static void ResetForTests();

private:
    static int _OnFinalised(lua_State* L);
    static void _MakeSentinel(lua_State* L, int generation);
};

}  // namespace VantorEngine
