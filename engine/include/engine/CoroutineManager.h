#pragma once
// The runner of resumable routines (see engine/Routine.h). All routines run on the main
// thread, one step per routine per frame in start order, and no step at all once the frame
// budget (TickTools::IsTimeout(0.1)) is spent; the rest wait for the next frame in the same
// order. Routines started during a tick get their first step at once (budget permitting) and
// their second in the next tick.
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace VantorEngine {

// One slot of the runner. A routine that pauses on another routine's item waits until that
// one has ended or been stopped.
class CoroutineItem : public IIsYieldable {
public:
    bool isDone() const { return isDone_; }
    bool isStopped() const { return isStopped_; }
    bool isYieldable() const override { return isDone_ || isStopped_; }
    void Stop() { isStopped_ = true; }
    const RoutinePtr& routine() const { return routine_; }
    std::string ToString() const;

private:
    friend class CoroutinePool;
    friend class CoroutineManager;
    RoutinePtr routine_;
    bool isDone_ = false;
    bool isStopped_ = false;
};

using CoroutineItemPtr = std::shared_ptr<CoroutineItem>;

// A growable array of items: live ones at 0 .. Count-1 in start order, finished ones behind
// them kept for reuse, so starting and ending routines stops allocating once it is big enough.
class CoroutinePool {
public:
    CoroutinePool();

    int Count() const { return _size; }
    int Capacity() const { return _capacity; }
    const CoroutineItemPtr& operator[](int index) const { return _items[static_cast<std::size_t>(index)]; }

    CoroutineItemPtr Spawn(RoutinePtr routine);
    // Stable compaction: finished items move behind the live ones, their routines released.
    void Recycle();
    void Clear() { _size = 0; }

private:
    int _size = 0;
    int _capacity;
    std::vector<CoroutineItemPtr> _items;
};

class CoroutineManager {
public:
    // Runs the first step at once unless the frame budget is spent, and keeps the routine only
    // when it paused. Returns the routine's item (something other routines can pause on), or
    // null when nothing was kept (an empty routine, one that ended or failed in its first step).
    static CoroutineItemPtr StartCoroutine(const RoutinePtr& routine);
    static CoroutineItemPtr StartCoroutine(const Routine& routine) { return StartCoroutine(routine.ptr()); }

    // Marks the first live item running that very routine stopped; it is never stepped again.
    static bool StopCoroutine(const RoutinePtr& routine);
    static bool StopCoroutine(const Routine& routine) { return StopCoroutine(routine.ptr()); }

    // Once a frame from the engine-layer tick.
    static void Tick();
    // Drops every live routine without another step.
    static void Clear();

    static const CoroutinePool& Pool();
    // A fresh, empty runner.
    static void ResetForTests();
};

}  // namespace VantorEngine
