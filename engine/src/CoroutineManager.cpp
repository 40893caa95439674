/*
 * Runs routines step by step inside a time budget. StartCoroutine takes the first step at once and
 * puts what is still running into a shared pool, Tick advances the pooled routines, and
 * StopCoroutine marks an item for removal. Finished and stopped items stay in the pool until Tick
 * ends with a Recycle, which keeps the item objects for later spawns.
 */
#include "engine/CoroutineManager.h"

#include "engine/ArrayTools.h"
#include "engine/AssertTools.h"
#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "engine/TickTools.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {

constexpr float FrameBudget = 0.1f;

// Returns the pointer by reference so that ResetForTests can put a new pool in its place.
CoroutinePool*& PoolSlot() {
    static CoroutinePool* pool = new CoroutinePool();
    return pool;
}

CoroutinePool& ThePool() { return *PoolSlot(); }

// Rethrows the stored failure to learn its type. For something that is not a std::exception, the
// stack text is left untouched.
std::string FailureText(const std::exception_ptr& failure, std::string* stack) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        if (stack) *stack = Platform::ExceptionStack(e);
        return Platform::ExceptionMessage(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::string CoroutineItem::ToString() const {
    return Platform::Format(Messages::CoroutineItemText, routine_ ? routine_->ToString() : std::string(), isDone_,
                            isStopped_);
}

CoroutinePool::CoroutinePool() : _capacity(ArrayTools::InitDefaultCapacity), _items(ArrayTools::InitDefaultCapacity) {}

// Slots below _size are in use; slots from _size up hold recycled items or null. The new item
// takes slot _size, so routines are stepped in the order they were spawned.
CoroutineItemPtr CoroutinePool::Spawn(RoutinePtr routine) {
    AssertTools::IsNotNull(routine);
    auto index = static_cast<std::size_t>(_size);
    // A finished item that someone still holds (to pause on it) is not reused: it must keep
    // reading as finished.
    if (_size < _capacity && _items[index] && _items[index].use_count() == 1) {
        CoroutineItem& item = *_items[index];
        item.isDone_ = false;
        item.isStopped_ = false;
        item.routine_ = std::move(routine);
        ++_size;
        return _items[index];
    }
    if (_capacity < _size + 1) {
        _capacity = ArrayTools::LimitCapacity(_capacity, _size + 1);
        _items.resize(static_cast<std::size_t>(_capacity));
    }
    // Reached for a slot that is new, or whose old item is still held outside; the pool drops its
    // own reference and the holder keeps the old item.
    _items[index] = std::make_shared<CoroutineItem>();
    _items[index]->routine_ = std::move(routine);
    ++_size;
    return _items[index];
}

// Moves the live items to the front in their old order and cuts _size behind them. With A, C and E
// live and B and D finished, A B C D E becomes A C E D B and _size is 3; D and B wait there for
// reuse. Routines of removed items are released here, so they do not live on in the spare slots.
void CoroutinePool::Recycle() {
    auto finished = [](const CoroutineItemPtr& item) { return item->isDone_ || item->isStopped_; };
    int i = 0;
    while (i < _size && !finished(_items[static_cast<std::size_t>(i)])) ++i;
    if (i >= _size) return;
    _items[static_cast<std::size_t>(i)]->routine_.reset();
    for (int j = i + 1; j < _size; ++j) {
        auto& item = _items[static_cast<std::size_t>(j)];
        if (finished(item)) {
            item->routine_.reset();
        } else {
            AlgorithmTools::swap(_items[static_cast<std::size_t>(i)], item);
            ++i;
        }
    }
    _size = i;
}

// A null result means the routine was null, ended in its first step or threw there; it is not by
// itself a sign of failure. The first step runs before the item is pooled, so StopCoroutine called
// from inside it does not find the routine.
CoroutineItemPtr CoroutineManager::StartCoroutine(const RoutinePtr& routine) {
    if (!routine) return nullptr;
    // Over budget, the first step is left to a later Tick.
    if (TickTools::IsTimeout(FrameBudget)) return ThePool().Spawn(routine);
    try {
        if (!routine->MoveNext()) return nullptr;
    } catch (...) {
        Console::LogError(Messages::CoroutineStartFailed, FailureText(std::current_exception(), nullptr));
        return nullptr;
    }
    return ThePool().Spawn(routine);
}

bool CoroutineManager::StopCoroutine(const RoutinePtr& routine) {
    if (!routine) return false;
    CoroutinePool& pool = ThePool();
    for (int i = 0; i < pool.Count(); ++i) {
        const CoroutineItemPtr& item = pool[i];
        if (item->routine_ == routine) {
            item->Stop();
            return true;
        }
    }
    return false;
}

void CoroutineManager::Tick() {
    CoroutinePool& pool = ThePool();
    // Routines started during this pass lie beyond n and wait for the next Tick.
    const int n = pool.Count();
    bool anyFinished = false;
    for (int i = 0; i < n; ++i) {
        if (TickTools::IsTimeout(FrameBudget)) continue;
        // Held by value: a routine started inside this step may grow the array.
        CoroutineItemPtr item = pool[i];
        if (!item->isDone_ && !item->isStopped_) {
            try {
                // A routine spawned over budget arrives here without any MoveNext yet, so Current
                // must be readable before the first step.
                const YieldValue& current = item->routine_->Current();
                IIsYieldable* waitOn = current.Yieldable();
                if (!waitOn || waitOn->isYieldable()) item->isDone_ = !item->routine_->MoveNext();
            } catch (...) {
                // Marked as done so that a routine that threw is not stepped again.
                item->isDone_ = true;
                std::string stack;
                std::string message = FailureText(std::current_exception(), &stack);
                Console::LogError(Messages::CoroutineTickFailed, message, stack);
            }
        }
        if (item->isDone_ || item->isStopped_) anyFinished = true;
    }
    // Done after the loop, because Recycle reorders the slots that the loop indexes.
    if (anyFinished) pool.Recycle();
}

void CoroutineManager::Clear() { ThePool().Clear(); }

const CoroutinePool& CoroutineManager::Pool() { return ThePool(); }

void CoroutineManager::ResetForTests() {
    delete PoolSlot();
    PoolSlot() = new CoroutinePool();
}

}  // namespace VantorEngine
