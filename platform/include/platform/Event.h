#pragma once
// Delegates with identity and the one multicast event type.
//
// A delegate made from a free function or from (object, member function) equals any other
// delegate made from the same pair, the way the engine's scripting runtime compares them; a
// delegate made from a lambda equals only its own copies. Events raise over a snapshot, so
// handlers may add or remove handlers while a raise is under way; removal takes out the last
// equal handler; duplicates are allowed.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

struct DelegateKey {
    const void* target = nullptr;      // bound object, or null
    std::uintptr_t method[2] = {0, 0};  // function or member-function bits, or a unique id
    bool operator==(const DelegateKey& o) const {
        return target == o.target && method[0] == o.method[0] && method[1] == o.method[1];
    }
};

namespace detail {
inline std::uintptr_t NextDelegateId() {
    static std::atomic<std::uintptr_t> next{1};
    return next.fetch_add(1);
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Free function: equal to every delegate of the same function.
    Delegate(R (*fn)(Args...)) {
        if (fn) {
            fn_ = std::make_shared<std::function<R(Args...)>>(fn);
            key_.method[0] = reinterpret_cast<std::uintptr_t>(fn);
            key_.method[1] = 1;
        }
    }

    // Any callable: equal only to its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_convertible_v<F, R (*)(Args...)> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f) : fn_(std::make_shared<std::function<R(Args...)>>(std::forward<F>(f))) {
        key_.method[0] = detail::NextDelegateId();
        key_.method[1] = 2;
    }

    // Object and member function: equal to every delegate of the same pair.
    template <class T, class M>
    static Delegate Bind(T* obj, M T::*method) {
        Delegate d;
        d.fn_ = std::make_shared<std::function<R(Args...)>>(
            [obj, method](Args... a) -> R { return (obj->*method)(std::forward<Args>(a)...); });
        d.SetMemberKey(obj, method);
        return d;
    }
    // The same, with the object kept alive by the delegate and its copies.
    template <class T, class M>
    static Delegate Bind(std::shared_ptr<T> obj, M T::*method) {
        Delegate d;
        T* raw = obj.get();
        d.fn_ = std::make_shared<std::function<R(Args...)>>(
            [obj = std::move(obj), method](Args... a) -> R { return (obj.get()->*method)(std::forward<Args>(a)...); });
        d.SetMemberKey(raw, method);
        return d;
    }

    explicit operator bool() const { return fn_ != nullptr; }
    R operator()(Args... args) const { return (*fn_)(std::forward<Args>(args)...); }
    R Invoke(Args... args) const { return (*fn_)(std::forward<Args>(args)...); }

    const DelegateKey& Key() const { return key_; }
    // The bound object, for delegates made with Bind.
    const void* Target() const { return key_.target; }

    bool operator==(const Delegate& o) const { return fn_ ? (o.fn_ && key_ == o.key_) : !o.fn_; }
    bool operator!=(const Delegate& o) const { return !(*this == o); }
    bool operator==(std::nullptr_t) const { return !fn_; }

private:
    template <class T, class M>
    void SetMemberKey(const T* obj, M T::*method) {
        key_.target = obj;
        static_assert(sizeof(method) <= sizeof(key_.method), "member pointer too large");
        std::uintptr_t bits[2] = {0, 0};
        std::memcpy(bits, &method, sizeof(method));
        key_.method[0] = bits[0];
        key_.method[1] = bits[1] | (std::uintptr_t(1) << (sizeof(std::uintptr_t) * 8 - 1));
    }

    std::shared_ptr<const std::function<R(Args...)>> fn_;
    DelegateKey key_;
};

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    // Removes the last handler equal to h; true when one was removed.
    bool Remove(const Handler& h) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i] == h) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    Event& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

    // Calls every handler present when the raise starts, in the order added. A handler that
    // throws ends the raise and the failure reaches the caller.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Platform
