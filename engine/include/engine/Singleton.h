#pragma once
// One lazily created instance per manager class, made once on first use (thread-safe) and
// never destroyed. Managers declare their own Init/Release where they need them, and a
// ResetForTests() where tests need a fresh state.
namespace VantorEngine {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace VantorEngine
