#include "staticdata/TypeInfo.h"

#include <new>

namespace StaticData {

// ---- record storage -------------------------------------------------------------------------

namespace {

// Address-sanitized builds take every block from the heap, so a use after free stays visible.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kSizes = 64;       // blocks up to 1 KiB are kept
constexpr uint32_t kPerSize = 32;  // at most this many of each size per thread

struct FreeBlock {
    FreeBlock* next;
};

// Plain thread-local data, reached without a guard; the releaser below is made on a thread's
// first use and frees what is kept when the thread ends.
struct FreeLists {
    FreeBlock* head[kSizes];
    uint32_t count[kSizes];
    bool started;
    bool gone;  // blocks freed after the end go straight back to the heap
};
thread_local FreeLists t_lists{};

struct Releaser {
    Releaser() { t_lists.started = true; }
    ~Releaser() {
        t_lists.gone = true;
        for (FreeBlock*& h : t_lists.head) {
            while (h) {
                FreeBlock* next = h->next;
                ::operator delete(h);
                h = next;
            }
        }
    }
};

// False once the thread's lists are gone (or never to be used).
bool ListsUsable() {
    if (!t_lists.started) {
        thread_local Releaser releaser;
    }
    return !t_lists.gone;
}

size_t SizeClass(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Detail::RecordPool::Allocate(size_t bytes) {
    const size_t c = SizeClass(bytes);
    if (!kPooled || c >= kSizes) return ::operator new(bytes);
    if (ListsUsable()) {
        FreeLists& lists = t_lists;
        if (FreeBlock* b = lists.head[c]) {
            lists.head[c] = b->next;
            --lists.count[c];
            return b;
        }
    }
    // Always the whole size class: the block may end up in any thread's lists.
    return ::operator new((c + 1) * kGrain);
}

void Detail::RecordPool::Deallocate(void* block, size_t bytes) noexcept {
    const size_t c = SizeClass(bytes);
    if (kPooled && c < kSizes && ListsUsable()) {
        FreeLists& lists = t_lists;
        if (lists.count[c] < kPerSize) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = lists.head[c];
            lists.head[c] = b;
            ++lists.count[c];
            return;
        }
    }
    ::operator delete(block);
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool: return "bool";
        case Kind::Byte: return "byte";
        case Kind::SByte: return "sbyte";
        case Kind::Int16: return "int16";
        case Kind::UInt16: return "uint16";
        case Kind::Int32: return "int32";
        case Kind::UInt32: return "uint32";
        case Kind::Int64: return "int64";
        case Kind::UInt64: return "uint64";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::Char: return "char";
        case Kind::Decimal: return "decimal";
        case Kind::String: return "string";
        case Kind::Enum: return "enum";
        case Kind::Vector2: return "Vector2";
        case Kind::Vector3: return "Vector3";
        case Kind::Vector4: return "Vector4";
        case Kind::Quaternion: return "Quaternion";
        case Kind::Color: return "Color";
        case Kind::InternationalText: return "InternationalText";
        case Kind::Record: return "record";
        case Kind::Array: return "array";
    }
    return "?";
}

bool IsValueKind(Kind kind) { return kind >= Kind::Vector2 && kind <= Kind::InternationalText; }

const char* EnumInfo::NameOf(int32_t value) const {
    for (const auto& m : members)
        if (m.value == value) return m.name;
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view memberName, int32_t& value) const {
    for (const auto& m : members) {
        if (memberName == m.name) {
            value = m.value;
            return true;
        }
    }
    return false;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c == &other) return true;
    return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo* f : recordFields)
        if (fieldName == f->name) return f;
    return nullptr;
}

const std::string& NullableString::str() const {
    static const std::string empty;
    return value_ ? *value_ : empty;
}

}  // namespace StaticData
