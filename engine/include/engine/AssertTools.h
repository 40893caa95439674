#pragma once
// Null assertions that log and never stop the caller.
#include <memory>
#include <string>
#include <typeinfo>

namespace VantorEngine {

class AssertTools {
public:
    template <class T>
    static void IsNotNull(const T* obj) {
        if (!obj) LogIsNull(typeid(T));
    }
    template <class T>
    static void IsNotNull(const std::shared_ptr<T>& obj) {
        if (!obj) LogIsNull(typeid(T));
    }
    template <class T>
    static void IsNull(const T* obj) {
        if (obj) LogIsNotNull(typeid(T));
    }
    template <class T>
    static void IsNull(const std::shared_ptr<T>& obj) {
        if (obj) LogIsNotNull(typeid(T));
    }

    // The type's full name in the dotted form ("VantorEngine.CoroutineItem").
    static std::string FullName(const std::type_info& type);

private:
    static void LogIsNull(const std::type_info& type);
    static void LogIsNotNull(const std::type_info& type);
};

}  // namespace VantorEngine
