#pragma once
// Bus payloads as the encounters' handlers take them.
#include <any>
#include <memory>

namespace Client {

// The payload held as shared_ptr<T> or as T*; null otherwise. For classes std::any cannot
// hold by value.
template <class T>
T* PayloadPtr(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&data)) return p->get();
    if (auto* p = std::any_cast<T*>(&data)) return *p;
    return nullptr;
}

// The payload as a T: held as T, as shared_ptr<T> or as T*; null otherwise.
template <class T>
T* PayloadAs(const std::any& data) {
    if (T* p = PayloadPtr<T>(data)) return p;
    if (auto* p = std::any_cast<T>(&data)) return const_cast<T*>(p);
    return nullptr;
}

// Logs that a handler got a payload it does not take.
void WrongPayload(const char* handler, const std::any& data);

}  // namespace Client
