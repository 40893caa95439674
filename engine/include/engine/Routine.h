#pragma once
// Resumable routines: work that must not stall a frame does a piece per step and then pauses.
//
// Write one as a C++20 coroutine returning `Routine`; it runs nothing until its first step:
//
//     Routine _CoLoad(std::shared_ptr<Loader> loader) {
//         while (!loader->isDone()) co_yield nullptr;   // wait for the next step (frame)
//         co_yield otherItem;                           // wait until that IIsYieldable is ready
//         co_yield 42;                                  // pause with any other value
//     }                                                 // ending = the last step reports false
//
// and start it with CoroutineManager::StartCoroutine(_CoLoad(loader)). A `Routine` is a
// shared handle: copies name the same routine, which is how StopCoroutine finds it. A failure
// thrown inside the body escapes the step that ran it. Hand-written routines implement
// IRoutine directly.
//
// The body keeps its arguments in the coroutine frame, but a lambda coroutine keeps only a
// pointer to its closure: give routines their state as arguments (shared_ptr for owners that
// may go away), not as lambda captures that die before the routine does.
#include <any>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace VantorEngine {

// A pause value that says when the paused routine may go on.
class IIsYieldable {
public:
    virtual ~IIsYieldable() = default;
    virtual bool isYieldable() const = 0;
};

// What a routine paused with: nothing, a readiness value (IIsYieldable), or any other value
// for whoever steps the routine by hand.
class YieldValue {
public:
    YieldValue() = default;
    YieldValue(std::nullptr_t) {}
    template <class T>
        requires std::derived_from<T, IIsYieldable>
    YieldValue(std::shared_ptr<T> yieldable) : yieldable_(std::move(yieldable)) {}
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, YieldValue> && !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
                 !std::is_convertible_v<std::decay_t<T>, std::shared_ptr<IIsYieldable>>)
    YieldValue(T&& value) : other_(std::forward<T>(value)) {}

    bool HasValue() const { return yieldable_ || other_.has_value(); }
    // The readiness value, or null when the routine paused with something else.
    IIsYieldable* Yieldable() const { return yieldable_.get(); }
    const std::shared_ptr<IIsYieldable>& YieldablePtr() const { return yieldable_; }
    // The other value when it is exactly a T, else null.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&other_);
    }

private:
    std::shared_ptr<IIsYieldable> yieldable_;
    std::any other_;
};

class IRoutine {
public:
    virtual ~IRoutine() = default;
    // Runs to the next pause; false when the routine ended instead of pausing.
    virtual bool MoveNext() = 0;
    // The value of the last pause (empty before the first step and after the end).
    virtual const YieldValue& Current() const = 0;
    virtual std::string ToString() const { return "Routine"; }
};

using RoutinePtr = std::shared_ptr<IRoutine>;

// The return type of routine coroutines.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        YieldValue current;
        std::exception_ptr failure;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class V>
        std::suspend_always yield_value(V&& value) {
            current = YieldValue(std::forward<V>(value));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(RoutinePtr routine) : routine_(std::move(routine)) {}

    operator const RoutinePtr&() const { return routine_; }
    const RoutinePtr& ptr() const { return routine_; }
    IRoutine* get() const { return routine_.get(); }
    IRoutine* operator->() const { return routine_.get(); }
    explicit operator bool() const { return static_cast<bool>(routine_); }
    bool MoveNext() const { return routine_->MoveNext(); }
    const YieldValue& Current() const { return routine_->Current(); }

private:
    RoutinePtr routine_;
};

namespace Detail {

// Owns the coroutine frame; the frame is destroyed with the last handle to the routine.
class CoroutineRoutine final : public IRoutine {
public:
    explicit CoroutineRoutine(Routine::Handle handle) : handle_(handle) {}
    ~CoroutineRoutine() override {
        if (handle_) handle_.destroy();
    }
    CoroutineRoutine(const CoroutineRoutine&) = delete;
    CoroutineRoutine& operator=(const CoroutineRoutine&) = delete;

    bool MoveNext() override {
        if (!handle_ || handle_.done()) return false;
        auto& promise = handle_.promise();
        promise.current = YieldValue();
        handle_.resume();
        if (promise.failure) {
            // A failed routine has ended; the failure goes to whoever stepped it.
            std::exception_ptr failure = std::exchange(promise.failure, nullptr);
            std::rethrow_exception(failure);
        }
        return !handle_.done();
    }
    const YieldValue& Current() const override { return handle_.promise().current; }

private:
    Routine::Handle handle_;
};

}  // namespace Detail

inline Routine Routine::promise_type::get_return_object() {
    return Routine(std::make_shared<Detail::CoroutineRoutine>(Handle::from_promise(*this)));
}

}  // namespace VantorEngine
