/*
 * Keeps freed record blocks in per-thread lists, one per size class, so that a later allocation of
 * that class can reuse a block without going to the heap. A thread's lists are emptied when it
 * ends, and from then on its blocks go straight to operator new and delete. The rest answers
 * questions about described types by walking their tables: kind names, enum members, base classes
 * and fields.
 */
#include "staticdata/TypeInfo.h"

#include <new>

namespace StaticData {

// ---- record storage -------------------------------------------------------------------------

namespace {

using Pool = Detail::RecordPool;

// Frees the blocks still listed when the thread ends. The gone flag is set first, so a record
// released by a later thread-local destructor is deleted instead of joining a list that nobody
// would empty.
struct Releaser {
    Releaser() { Pool::lists.started = true; }
    ~Releaser() {
        Pool::lists.gone = true;
        for (Pool::FreeBlock*& h : Pool::lists.head) {
            while (h) {
                Pool::FreeBlock* next = h->next;
                ::operator delete(h);
                h = next;
            }
        }
    }
};

// False once the thread's lists are gone (or never to be used).
bool ListsUsable() {
    if (!Pool::lists.started) {
        // Reached once per thread: construction registers the destructor for thread exit, and the
        // started flag keeps later calls away from this declaration.
        thread_local Releaser releaser;
    }
    return !Pool::lists.gone;
}

}  // namespace

constinit thread_local Detail::RecordPool::FreeLists Detail::RecordPool::lists{};

void* Detail::RecordPool::AllocateSlow(size_t bytes) {
    const size_t c = SizeClass(bytes);
    if (!Pooled || c >= Sizes) return ::operator new(bytes);
    if (ListsUsable()) {
        if (FreeBlock* b = lists.head[c]) {
            lists.head[c] = b->next;
            --lists.count[c];
            return b;
        }
    }
    // Always the whole size class: the block may end up in any thread's lists.
    return ::operator new((c + 1) * Grain);
}

void Detail::RecordPool::DeallocateSlow(void* block, size_t bytes) noexcept {
    const size_t c = SizeClass(bytes);
    // The size passed must give the same class as at allocation, since the block may next serve
    // any size of that class. Once a list holds PerSize blocks, further ones are deleted, which
    // bounds what a thread keeps.
    if (Pooled && c < Sizes && ListsUsable()) {
        if (lists.count[c] < PerSize) {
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

// If two members share a value, the first listed gives the name. A value without a member gives
// null.
const char* EnumInfo::NameOf(int32_t value) const {
    for (const auto& m : members)
        if (m.value == value) return m.name;
    return nullptr;
}

// The output is written only on a match, so a caller's default survives a failed lookup.
bool EnumInfo::ValueOf(std::string_view memberName, int32_t& value) const {
    for (const auto& m : members) {
        if (memberName == m.name) {
            value = m.value;
            return true;
        }
    }
    return false;
}

// Compares addresses along the base chain, starting with the class itself, so a class must be
// described by a single ClassInfo object.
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

// A null string reads as one shared empty string, so the reference is valid either way, but null
// and empty look alike through this call.
const std::string& NullableString::str() const {
    static const std::string empty;
    return value_ ? *value_ : empty;
}

}  // namespace StaticData
