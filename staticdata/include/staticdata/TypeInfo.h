#pragma once
// The descriptors that the generated registry is made of: classes, their fields in declaration
// and record order, field kinds and enumerations. Every codec walks these; none knows a class.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "staticdata/ValueTypes.h"

namespace StaticData {

struct ClassInfo;
struct FieldType;

// The root of every record. The one virtual call names the record's class, for the is-a test
// and checked downcasts.
class IStaticData {
public:
    virtual ~IStaticData() = default;
    virtual const ClassInfo& GetClass() const;
    static const ClassInfo& Class();
};

enum class Kind : uint8_t {
    Bool, Byte, SByte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double, Char, Decimal,
    String, Enum,
    Vector2, Vector3, Vector4, Quaternion, Color, InternationalText,
    Record, Array,
};

// The kind's own name as the schema writes it ("int32", "Vector3", ...).
const char* KindName(Kind kind);
inline bool IsValueKind(Kind kind) { return kind >= Kind::Vector2 && kind <= Kind::InternationalText; }

struct EnumMember {
    const char* name;
    int32_t value;
};

struct EnumInfo {
    const char* name;       // "EffectType"
    const char* fullName;   // "Client.Skill.EffectType"
    bool writtenAsFlags;    // a value no single name gives is written as a name combination
    std::span<const EnumMember> members;

    // The first member with this value, or null.
    const char* NameOf(int32_t value) const;
    // The member of this exact name; false when there is none.
    bool ValueOf(std::string_view name, int32_t& value) const;
};

// Storage operations of a record slot (std::shared_ptr<T>).
struct RecordOps {
    std::shared_ptr<IStaticData> (*get)(const void* slot);
    // Stores the record when it is of the slot's class (or derived), else clears the slot.
    void (*set)(void* slot, std::shared_ptr<IStaticData> value);
};

// Storage operations of an array slot (Array<E>).
struct ArrayOps {
    bool (*has)(const void* slot);
    void (*reset)(void* slot);
    void (*make)(void* slot, size_t count);  // present, count default elements
    size_t (*size)(const void* slot);
    void* (*at)(void* slot, size_t index);
};

struct FieldType {
    Kind kind;
    const EnumInfo* enumInfo = nullptr;                // Enum
    const ClassInfo& (*recordClass)() = nullptr;       // Record: the declared class
    const FieldType* element = nullptr;                // Array
    const RecordOps* recordOps = nullptr;
    const ArrayOps* arrayOps = nullptr;
    // The XML element name of a value of this type as an array item ("System.Int32",
    // "StaticData.TestStruct", "System.Int32__" for an inner array).
    const char* xmlItemName = nullptr;

    const ClassInfo& RecordClass() const { return recordClass(); }
};

enum FieldFlags : uint32_t {
    FieldFlagNone = 0,
    // An empty XML element is taken without the designer message.
    FieldFlagQuietEmpty = 1u << 0,
};

struct FieldInfo {
    const char* name;
    const FieldType* type;
    const ClassInfo& (*declaringClass)();
    uint32_t flags;
    void* (*address)(IStaticData& record);  // the record must be of the declaring class
    // Measured when the descriptor is made: the readers compare names on every record.
    size_t nameSize = std::char_traits<char>::length(name);

    bool Has(FieldFlags f) const { return (flags & f) != 0; }
    void* Address(IStaticData& record) const { return address(record); }
    const void* Address(const IStaticData& record) const {
        return address(const_cast<IStaticData&>(record));
    }
    template <class T>
    T& Ref(IStaticData& record) const { return *static_cast<T*>(address(record)); }
    template <class T>
    const T& Ref(const IStaticData& record) const { return *static_cast<const T*>(Address(record)); }
};

enum class Family : uint8_t { Config, Template, Other };

struct ClassInfo {
    const char* name;                      // "SceneConfig"
    const char* fullName;                  // "StaticData.SceneConfig"
    const ClassInfo& (*base)();            // null for the root
    int registryIndex;                     // -1 for the unregistered base classes
    Family family;
    std::shared_ptr<IStaticData> (*create)();
    std::span<const FieldInfo> ownFields;  // declaration order
    // All fields as a record holds them: ID first for templates, then own fields, then those
    // of each base upwards.
    std::span<const FieldInfo* const> recordFields;

    const ClassInfo* Base() const { return base ? &base() : nullptr; }
    bool IsRegistered() const { return registryIndex >= 0; }
    bool IsTemplate() const { return family == Family::Template; }
    bool IsConfig() const { return family == Family::Config; }
    // This class or one derived from `other`.
    bool IsA(const ClassInfo& other) const;
    // The field of this name among recordFields, or null.
    const FieldInfo* FindField(std::string_view fieldName) const;
};

// Name equality without a library call: the names compared on every record read are short.
inline bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    const auto word = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    uint64_t diff = word(p + n - 8) ^ word(q + n - 8);
    for (size_t i = 0; i + 8 < n; i += 8) diff |= word(p + i) ^ word(q + i);
    return diff == 0;
}

inline bool IsA(const IStaticData& record, const ClassInfo& cls) { return record.GetClass().IsA(cls); }

template <class T>
bool IsA(const IStaticData& record) { return record.GetClass().IsA(T::Class()); }

// Checked downcast: null when the record is absent or not a T.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IStaticData>& record) {
    if (!record || !record->GetClass().IsA(T::Class())) return nullptr;
    return std::static_pointer_cast<T>(record);
}

// Enumeration fields are stored as their enum type; codecs move them as int32.
inline int32_t LoadEnum(const void* slot) {
    int32_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
}
inline void StoreEnum(void* slot, int32_t v) { std::memcpy(slot, &v, sizeof v); }

// ---- building blocks the generated registry instantiates --------------------------------

namespace Detail {

template <class Owner, auto Member>
void* FieldAddress(IStaticData& record) {
    return &(static_cast<Owner&>(record).*Member);
}

// Storage for records (each with its shared count) kept per thread for reuse: a load reads
// thousands of records in a row and drops many right away, and this spares each of them the
// general heap. A block freed on another thread is kept there; a thread keeps a few of each
// size and frees them when it ends.
struct RecordPool {
    static constexpr size_t Grain = 16;
    static constexpr size_t Sizes = 64;       // blocks up to 1 KiB are kept
    static constexpr uint32_t PerSize = 32;  // at most this many of each size per thread
    struct FreeBlock {
        FreeBlock* next;
    };
    // Plain thread-local data, reached without a guard; a releaser made on a thread's first use
    // frees what is kept when the thread ends.
    struct FreeLists {
        FreeBlock* head[Sizes];
        uint32_t count[Sizes];
        bool started;
        bool gone;  // blocks freed after the end go straight back to the heap
    };
    static constinit thread_local FreeLists lists;
    // Address-sanitized builds take every block from the heap, so a use after free stays visible.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool Pooled = false;
#else
    static constexpr bool Pooled = true;
#endif
#else
    static constexpr bool Pooled = true;
#endif

    static size_t SizeClass(size_t bytes) { return (bytes + Grain - 1) / Grain - 1; }
    // The common cases inline: a kept block taken, a block kept.
    static void* Allocate(size_t bytes) {
        const size_t c = SizeClass(bytes);
        if (Pooled && c < Sizes && lists.started && !lists.gone) {
            if (FreeBlock* b = lists.head[c]) {
                lists.head[c] = b->next;
                --lists.count[c];
                return b;
            }
        }
        return AllocateSlow(bytes);
    }
    static void Deallocate(void* block, size_t bytes) noexcept {
        const size_t c = SizeClass(bytes);
        if (Pooled && c < Sizes && lists.started && !lists.gone && lists.count[c] < PerSize) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = lists.head[c];
            lists.head[c] = b;
            ++lists.count[c];
            return;
        }
        DeallocateSlow(block, bytes);
    }
    static void* AllocateSlow(size_t bytes);
    static void DeallocateSlow(void* block, size_t bytes) noexcept;
};

template <class T>
struct RecordAllocator {
    using value_type = T;
    RecordAllocator() = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(RecordPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { RecordPool::Deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept { return true; }
};

// Default-initialised: every member of a data class has its own initialiser, so this gives
// the value-initialised record without first clearing the whole object.
template <class T>
std::shared_ptr<IStaticData> CreateRecord() { return std::allocate_shared_for_overwrite<T>(RecordAllocator<T>{}); }

template <class T>
std::shared_ptr<IStaticData> GetRecord(const void* slot) {
    return *static_cast<const std::shared_ptr<T>*>(slot);
}

template <class T>
void SetRecord(void* slot, std::shared_ptr<IStaticData> value) {
    auto& target = *static_cast<std::shared_ptr<T>*>(slot);
    if (value && value->GetClass().IsA(T::Class()))
        target = std::static_pointer_cast<T>(std::move(value));
    else
        target.reset();
}

template <class T>
inline constexpr RecordOps kRecordOps{&GetRecord<T>, &SetRecord<T>};

template <class E>
bool ArrayHas(const void* slot) { return static_cast<const Array<E>*>(slot)->has_value(); }
template <class E>
void ArrayReset(void* slot) { static_cast<Array<E>*>(slot)->reset(); }
template <class E>
void ArrayMake(void* slot, size_t n) { static_cast<Array<E>*>(slot)->emplace(n); }
template <class E>
size_t ArraySize(const void* slot) {
    const auto& a = *static_cast<const Array<E>*>(slot);
    return a ? a->size() : 0;
}
template <class E>
void* ArrayAt(void* slot, size_t i) { return &(**static_cast<Array<E>*>(slot))[i]; }

template <class E>
inline constexpr ArrayOps kArrayOps{&ArrayHas<E>, &ArrayReset<E>, &ArrayMake<E>, &ArraySize<E>,
                                    &ArrayAt<E>};

}  // namespace Detail

}  // namespace StaticData
