// The binary record codec: one walker over the field descriptors reads every class.
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/BinaryFileReader.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {
namespace {

// The fewest bytes one element of a kind takes, to refuse counts the rest of the file cannot
// hold before anything is allocated.
int64_t MinEncodedSize(const FieldType& t) {
    switch (t.kind) {
        case Kind::Bool: case Kind::Byte: case Kind::SByte: case Kind::Char: case Kind::String: return 1;
        case Kind::Int16: case Kind::UInt16: return 2;
        case Kind::Int32: case Kind::UInt32: case Kind::Float: case Kind::Enum:
        case Kind::InternationalText: case Kind::Array: return 4;
        case Kind::Int64: case Kind::UInt64: case Kind::Double: case Kind::Vector2: return 8;
        case Kind::Vector3: return 12;
        case Kind::Decimal: case Kind::Vector4: case Kind::Quaternion: case Kind::Color: return 16;
        case Kind::Record: return 2;  // type-name prefix and present flag
    }
    return 1;
}

// A field as the walk meets it: where it lies in a record of exactly the class read. Where
// 4-byte values (int32, uint32, float, enumerations, the components of vectors and colours)
// follow each other both in the record and in memory, one step copies them all: runBytes of
// them, stored as the file has them (on little-endian machines only).
struct ClassSteps;

struct FieldStep {
    ptrdiff_t offset;
    const FieldType* type;
    const FieldInfo* field;
    uint32_t runBytes = 0;
    Kind kind = type->kind;  // kept here so the walk dispatches without loading the type
    // A record field, or an array of records: the places in a record of the declared class.
    const ClassSteps* declared = nullptr;
};

// Where the 4-byte components of a value kind lie in it, or nothing for other kinds.
template <class T, class... M>
std::vector<ptrdiff_t> Components(M T::*... members) {
    static_assert(sizeof(T) == sizeof...(M) * 4);
    const T value{};
    const auto* base = reinterpret_cast<const char*>(&value);
    return {(reinterpret_cast<const char*>(&(value.*members)) - base)...};
}

std::vector<ptrdiff_t> FourByteParts(Kind kind) {
    switch (kind) {
        case Kind::Int32: case Kind::UInt32: case Kind::Float: case Kind::Enum: return {0};
        case Kind::Vector2: return Components(&Vector2::x, &Vector2::y);
        case Kind::Vector3: return Components(&Vector3::x, &Vector3::y, &Vector3::z);
        case Kind::Vector4: return Components(&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w);
        case Kind::Quaternion: return Components(&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w);
        case Kind::Color: return Components(&Color::r, &Color::g, &Color::b, &Color::a);
        default: return {};
    }
}

// The bytes one value of a kind takes when its 4-byte components lie in memory in file order
// (so an array of them is stored as the file has it), or 0.
uint32_t PackedBytes(Kind kind) {
    static const std::vector<uint32_t> bytes = [] {
        std::vector<uint32_t> all(static_cast<size_t>(Kind::Array) + 1, 0);
        if constexpr (std::endian::native != std::endian::little) return all;
        for (size_t k = 0; k < all.size(); ++k) {
            const std::vector<ptrdiff_t> parts = FourByteParts(static_cast<Kind>(k));
            bool inOrder = !parts.empty();
            for (size_t i = 0; i < parts.size(); ++i) inOrder = inOrder && parts[i] == static_cast<ptrdiff_t>(4 * i);
            if (inOrder) all[k] = static_cast<uint32_t>(4 * parts.size());
        }
        return all;
    }();
    return bytes[static_cast<size_t>(kind)];
}

// Copies a run of 4-byte values in blocks of up to 16 bytes, the last one overlapping.
inline void CopyRun(char* to, const uint8_t* from, uint32_t bytes) {
    if (bytes < 8) {
        std::memcpy(to, from, 4);
    } else if (bytes <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else {
        for (uint32_t i = 0; i + 16 < bytes; i += 16) std::memcpy(to + i, from + i, 16);
        std::memcpy(to + bytes - 16, from + bytes - 16, 16);
    }
}

void AddStep(std::vector<FieldStep>& steps, ptrdiff_t offset, const FieldInfo* f) {
    const std::vector<ptrdiff_t> parts =
        std::endian::native == std::endian::little ? FourByteParts(f->type->kind) : std::vector<ptrdiff_t>{};
    if (parts.empty()) {
        steps.push_back({offset, f->type, f});
        return;
    }
    for (ptrdiff_t part : parts) {
        if (!steps.empty() && steps.back().runBytes && steps.back().offset + steps.back().runBytes == offset + part) {
            steps.back().runBytes += 4;
        } else {
            steps.push_back({offset + part, f->type, f, 4});
        }
    }
}

struct ClassSteps {
    const ClassInfo* cls = nullptr;
    std::string_view name;
    std::vector<FieldStep> steps;
};

// The field places of every registered class, measured once on one record of each, so the walk
// finds a field without a call through its descriptor; null for a class not in the registry.
const ClassSteps* StepsOf(const ClassInfo& cls) {
    static const std::vector<ClassSteps> all = [] {
        const auto registry = StaticDataSummary::Registry();
        std::vector<ClassSteps> classes(registry.size());
        for (size_t i = 0; i < registry.size(); ++i) {
            const ClassInfo* c = registry[i];
            if (!c->create || c->registryIndex != static_cast<int>(i)) continue;
            const std::shared_ptr<IStaticData> rec = c->create();
            const auto* base = reinterpret_cast<const char*>(rec.get());
            classes[i].cls = c;
            classes[i].name = c->name;
            for (const FieldInfo* f : c->recordFields)
                AddStep(classes[i].steps, static_cast<const char*>(f->Address(*rec)) - base, f);
        }
        for (ClassSteps& c : classes) {
            for (FieldStep& s : c.steps) {
                const FieldType* t = s.kind == Kind::Array ? s.type->element : s.type;
                if (t->kind != Kind::Record) continue;
                const ClassInfo& d = t->RecordClass();
                const auto index = static_cast<size_t>(d.registryIndex);
                if (d.registryIndex >= 0 && index < classes.size() && classes[index].cls == &d)
                    s.declared = &classes[index];
            }
        }
        return classes;
    }();
    const auto index = static_cast<size_t>(cls.registryIndex);
    if (cls.registryIndex < 0 || index >= all.size() || all[index].cls != &cls) return nullptr;
    return &all[index];
}

class Walker {
public:
    explicit Walker(BinaryFileReader& r) : r_(r) {}

    std::shared_ptr<IStaticData> ReadRecord(const ClassInfo& cls) { return ReadRecord(cls, StepsOf(cls)); }

    // `steps`: StepsOf(cls), when the caller has it at hand.
    std::shared_ptr<IStaticData> ReadRecord(const ClassInfo& cls, const ClassSteps* steps) {
        if (!r_.ReadBoolean()) return nullptr;
        if (++depth_ > StaticDataSummary::MaxRecordDepth) {
            throw Platform::InvalidDataException(
                Platform::Format(Messages::RecordsTooDeep, StaticDataSummary::MaxRecordDepth));
        }
        std::shared_ptr<IStaticData> rec = cls.create();
        if (steps) {
            ReadFields(*steps, reinterpret_cast<char*>(rec.get()), cls);
        } else {
            for (const FieldInfo* f : cls.recordFields) ReadValue(*f->type, f->Address(*rec), cls, *f);
        }
        --depth_;
        return rec;
    }

private:

    // The read position stays in locals while the fields are plain values in memory, and goes
    // back to the reader around everything else, which reads through it as ReadValue does.
    void ReadFields(const ClassSteps& steps, char* base, const ClassInfo& cls) {
        std::span<const uint8_t> buffered = r_.Buffered();
        const uint8_t* cur = buffered.data();
        const uint8_t* end = cur + buffered.size();
        for (const FieldStep& s : steps.steps) {
            char* slot = base + s.offset;
            const auto left = static_cast<size_t>(end - cur);
            if (s.runBytes) {
                if (left >= s.runBytes) {
                    CopyRun(slot, cur, s.runBytes);
                    cur += s.runBytes;
                    continue;
                }
                // Value by value, so a run that the data cut short fails where the field does.
                r_.MoveTo(cur);
                for (uint32_t i = 0; i < s.runBytes; i += 4) {
                    const uint32_t v = r_.ReadUInt32();
                    std::memcpy(slot + i, &v, 4);
                }
            } else if (s.kind == Kind::Bool && left >= 1) {
                *reinterpret_cast<bool*>(slot) = *cur++ != 0;
                continue;
            } else {
                r_.MoveTo(cur);
                ReadValue(*s.type, slot, cls, *s.field, s.declared);
            }
            buffered = r_.Buffered();
            cur = buffered.data();
            end = cur + buffered.size();
        }
        r_.MoveTo(cur);
    }

    // Inlined into the field loops: most fields are one load and one store. Nested records
    // and arrays go out of line.
    // `declared`, when known, holds the places of the record class t declares (for an array,
    // its element).
    [[gnu::always_inline]] void ReadValue(const FieldType& t, void* slot, const ClassInfo& cls,
                                          const FieldInfo& field, const ClassSteps* declared = nullptr) {
        switch (t.kind) {
            case Kind::Bool: *static_cast<bool*>(slot) = r_.ReadBoolean(); break;
            case Kind::Byte: *static_cast<uint8_t*>(slot) = r_.ReadByte(); break;
            case Kind::SByte: *static_cast<int8_t*>(slot) = r_.ReadSByte(); break;
            case Kind::Int16: *static_cast<int16_t*>(slot) = r_.ReadInt16(); break;
            case Kind::UInt16: *static_cast<uint16_t*>(slot) = r_.ReadUInt16(); break;
            case Kind::Int32: *static_cast<int32_t*>(slot) = r_.ReadInt32(); break;
            case Kind::UInt32: *static_cast<uint32_t*>(slot) = r_.ReadUInt32(); break;
            case Kind::Int64: *static_cast<int64_t*>(slot) = r_.ReadInt64(); break;
            case Kind::UInt64: *static_cast<uint64_t*>(slot) = r_.ReadUInt64(); break;
            case Kind::Float: *static_cast<float*>(slot) = r_.ReadSingle(); break;
            case Kind::Double: *static_cast<double*>(slot) = r_.ReadDouble(); break;
            case Kind::Char: *static_cast<char16_t*>(slot) = r_.ReadChar(); break;
            case Kind::Decimal: *static_cast<Decimal*>(slot) = r_.ReadDecimal(); break;
            case Kind::String: static_cast<NullableString*>(slot)->Assign(r_.ReadStringView(scratch_)); break;
            case Kind::Enum: StoreEnum(slot, r_.ReadInt32()); break;
            case Kind::Vector2: *static_cast<Vector2*>(slot) = r_.ReadVector2(); break;
            case Kind::Vector3: *static_cast<Vector3*>(slot) = r_.ReadVector3(); break;
            case Kind::Vector4: *static_cast<Vector4*>(slot) = r_.ReadVector4(); break;
            case Kind::Quaternion: *static_cast<Quaternion*>(slot) = r_.ReadQuaternion(); break;
            case Kind::Color: *static_cast<Color*>(slot) = r_.ReadColor(); break;
            case Kind::InternationalText: static_cast<InternationalText*>(slot)->ID = r_.ReadInt32(); break;
            case Kind::Record: ReadNested(t, slot, cls, field, declared); break;
            case Kind::Array: ReadArray(t, slot, cls, field, declared); break;
        }
    }

    // Type-name prefix, then the record under that name; kept only when it is of the
    // declared class. A name that is not registered leaves the stream at an unknown place,
    // so the enclosing record fails.
    [[gnu::noinline]] void ReadNested(const FieldType& t, void* slot, const ClassInfo& cls, const FieldInfo& field,
                                      const ClassSteps* declared) {
        const std::string_view name = r_.ReadStringView(scratch_);
        // Mostly the record is of the declared class itself, which needs no registry lookup.
        const ClassSteps* steps = declared ? declared : StepsOf(t.RecordClass());
        const ClassInfo* named = steps && SameName(steps->name, name) ? steps->cls : StaticDataSummary::GetType(name);
        if (named && (!steps || named != steps->cls)) steps = StepsOf(*named);
        if (!named) {
            StaticDataUtility::LogDesinerError(Platform::Format(Messages::UnregisteredNested, cls.name, field.name, name));
            throw Platform::InvalidDataException(
                Platform::Format(Messages::UnregisteredNested, cls.name, field.name, name));
        }
        t.recordOps->set(slot, ReadRecord(*named, steps));
    }

    // Counts 1 to 999 give that many elements, 0 or less an absent array. A larger count
    // means the file is corrupt: the rest of the record cannot be found, so the read fails.
    [[gnu::noinline]] void ReadArray(const FieldType& t, void* slot, const ClassInfo& cls, const FieldInfo& field,
                                     const ClassSteps* declared) {
        const int32_t n = r_.ReadInt32();
        if (n <= 0) {
            t.arrayOps->reset(slot);
            return;
        }
        if (n >= StaticDataSummary::ArrayCountLimit) {
            StaticDataUtility::LogError(Messages::BinaryBad);
            throw Platform::InvalidDataException(Messages::BinaryBad);
        }
        if (n > r_.Remaining() / MinEncodedSize(*t.element))
            throw Platform::EndOfStreamException(Messages::ReadPastEnd);
        t.arrayOps->make(slot, static_cast<size_t>(n));
        // Values stored as memory holds them are copied at once when all are in memory; else
        // one by one, so a short array fails where its element does.
        if (const size_t bytes = static_cast<size_t>(n) * PackedBytes(t.element->kind)) {
            const std::span<const uint8_t> buffered = r_.Buffered();
            if (buffered.size() >= bytes) {
                std::memcpy(t.arrayOps->at(slot, 0), buffered.data(), bytes);
                r_.MoveTo(buffered.data() + bytes);
                return;
            }
        }
        const ClassSteps* element = t.element->kind == Kind::Record ? declared : nullptr;
        for (int32_t i = 0; i < n; ++i)
            ReadValue(*t.element, t.arrayOps->at(slot, static_cast<size_t>(i)), cls, field, element);
    }

    BinaryFileReader& r_;
    int depth_ = 0;
    std::string scratch_;  // a text mended on reading
};

}  // namespace

void StaticDataSummary::Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
    obj.reset();
    // Reads in a row are mostly of one class: the last one found is tried first.
    // Its name is kept as a view, so the test measures no C string.
    thread_local const ClassInfo* last = nullptr;
    thread_local std::string_view lastName;
    thread_local const ClassSteps* lastSteps = nullptr;
    const ClassInfo* cls = last && SameName(lastName, typeName) ? last : GetType(typeName);
    if (!cls) return;
    if (cls != last) {
        last = cls;
        lastName = cls->name;
        lastSteps = StepsOf(*cls);
    }
    Walker walker(reader);
    obj = walker.ReadRecord(*cls, lastSteps);
}

std::shared_ptr<IStaticData> StaticDataSummary::ReadRecord(BinaryFileReader& reader, const ClassInfo& cls) {
    Walker walker(reader);
    return walker.ReadRecord(cls);
}

}  // namespace StaticData
