#pragma once
// The typed member registry: agent classes with their bases, the int/float/bool properties and
// the methods trees may call, and the enums trees may use. Registration is by templates:
//
//   Registry::Instance().Class<RoomAgent>("RoomAgent")
//       .Property("BeatCount", &RoomAgent::BeatCount)
//       .Method("SpawnMonsterGroup", &RoomAgent::SpawnMonsterGroup);
//   Registry::Instance().Enum<JudgeType>("JudgeType").Value("Perfect", JudgeType::Perfect);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/Convert.h"

namespace Platform::BehaviorTree {

class EnumInfo {
public:
    EnumInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    const std::string& Name() const { return name_; }
    std::type_index CppType() const { return type_; }
    void Add(const std::string& name, int32_t value);
    // The name of a value; its number as text when the value has no name.
    std::string NameOf(int32_t value) const;
    bool Find(const std::string& name, int32_t& value) const;
    const std::vector<std::pair<std::string, int32_t>>& Values() const { return values_; }

private:
    std::string name_;
    std::type_index type_;
    std::vector<std::pair<std::string, int32_t>> values_;
};

// A parameter or result type as registered; enums are matched by C++ type when a tree binds.
struct CppTypeRef {
    ValueType type = ValueType::Void;
    std::type_index enumType = typeid(void);
    TypeRef Resolve() const;  // enumInfo stays null for an unregistered enum
};

struct PropertyInfo {
    std::string name;
    ValueType type = ValueType::Void;
    std::function<Value(Agent&)> get;
    std::function<void(Agent&, const Value&)> set;
};

struct MethodInfo {
    std::string name;
    std::vector<CppTypeRef> params;
    CppTypeRef result;
    std::function<Value(Agent&, const Value* args)> invoke;
};

class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type, const ClassInfo* base);
    const std::string& Name() const { return name_; }
    std::type_index CppType() const { return type_; }
    const ClassInfo* Base() const { return base_; }
    // This class or one of its bases is `other`.
    bool IsA(const ClassInfo* other) const;
    // Members of this class or, failing that, of its bases.
    const PropertyInfo* FindProperty(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
    // Stable hash of the class name; and of the name, the base and every member with its types.
    uint32_t Id() const;
    uint32_t Signature() const;

    void AddProperty(PropertyInfo p);
    void AddMethod(MethodInfo m);

private:
    std::string name_;
    std::type_index type_;
    const ClassInfo* base_;
    // Held by pointer: bound trees keep the addresses while classes grow.
    std::vector<std::unique_ptr<PropertyInfo>> properties_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
};

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class T>
    ClassBuilder& Property(const std::string& name, T C::*member) {
        static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>,
                      "tree properties are int32, float or bool");
        PropertyInfo p;
        p.name = name;
        p.type = detail::KindOf<T>();
        p.get = [member](Agent& a) { return detail::ToValue(static_cast<C&>(a).*member); };
        p.set = [member](Agent& a, const Value& v) { static_cast<C&>(a).*member = detail::FromValue<T>(v); };
        info_.AddProperty(std::move(p));
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& Method(const std::string& name, R (C::*method)(A...)) {
        return AddMethod<R, A...>(name, [method](C& c, auto&&... args) -> R { return (c.*method)(args...); });
    }
    template <class R, class... A>
    ClassBuilder& Method(const std::string& name, R (C::*method)(A...) const) {
        return AddMethod<R, A...>(name, [method](C& c, auto&&... args) -> R { return (c.*method)(args...); });
    }

private:
    template <class T>
    static CppTypeRef TypeOf() {
        CppTypeRef r;
        r.type = detail::KindOf<T>();
        if constexpr (std::is_enum_v<detail::Bare<T>>) r.enumType = typeid(detail::Bare<T>);
        return r;
    }

    template <class R, class... A, class F>
    ClassBuilder& AddMethod(const std::string& name, F call) {
        static_assert((detail::IsParamType<A> && ...), "tree method parameters are int32, float, bool, string or enum");
        static_assert(detail::IsResultType<R>, "tree method results are void, bool, int32, float or Status");
        MethodInfo m;
        m.name = name;
        m.params = {TypeOf<A>()...};
        m.result = TypeOf<R>();
        m.invoke = [call](Agent& a, const Value* args) -> Value {
            return Invoke<R, A...>(call, static_cast<C&>(a), args, std::index_sequence_for<A...>{});
        };
        info_.AddMethod(std::move(m));
        return *this;
    }

    template <class R, class... A, class F, size_t... I>
    static Value Invoke(const F& call, C& c, const Value* args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            call(c, detail::FromValue<A>(args[I])...);
            return Value{};
        } else {
            return detail::ToValue(call(c, detail::FromValue<A>(args[I])...));
        }
    }

    ClassInfo& info_;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& Value(const std::string& name, E value) {
        info_.Add(name, static_cast<int32_t>(value));
        return *this;
    }

private:
    EnumInfo& info_;
};

class Registry {
public:
    static Registry& Instance();

    // Registers (or extends, when called again) an agent class. Its base must be registered
    // first; the runtime's own `Agent` is always there.
    template <class C, class B = Agent>
    ClassBuilder<C> Class(const std::string& name) {
        static_assert(std::is_base_of_v<Agent, C>, "agent classes derive from Agent");
        static_assert(std::is_base_of_v<B, C>, "the base must be a base of the class");
        return ClassBuilder<C>(AddClass(name, typeid(C), typeid(B)));
    }

    template <class E>
    EnumBuilder<E> Enum(const std::string& name) {
        static_assert(std::is_enum_v<E>, "Enum registers enumerations");
        return EnumBuilder<E>(AddEnum(name, typeid(E)));
    }

    const ClassInfo* FindClass(const std::string& name) const;
    const ClassInfo* FindClass(std::type_index type) const;
    const EnumInfo* FindEnum(const std::string& name) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // Registration order.
    std::vector<const ClassInfo*> Classes() const;
    // One hash over every class's signature in registration order.
    uint32_t TotalSignature() const;

    template <class E>
    std::string EnumName(E value) const {
        const EnumInfo* info = FindEnum(typeid(E));
        return info ? info->NameOf(static_cast<int32_t>(value)) : std::to_string(static_cast<int32_t>(value));
    }

    // Back to the runtime's own base class only.
    void ResetForTests();

private:
    Registry();
    ClassInfo& AddClass(const std::string& name, std::type_index type, std::type_index base);
    EnumInfo& AddEnum(const std::string& name, std::type_index type);

    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
};

}  // namespace Platform::BehaviorTree
