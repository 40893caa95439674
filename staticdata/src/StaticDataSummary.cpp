#include "staticdata/StaticDataSummary.h"

#include <cstring>
#include <string>
#include <vector>

namespace StaticData {
namespace {

// A quick hash for the short class names of the registry: the length and the first and last
// eight bytes, which tell those names apart.
struct ClassNameHash {
    size_t operator()(std::string_view s) const noexcept {
        uint64_t head = 0, tail = 0;
        if (s.size() >= 8) {
            std::memcpy(&head, s.data(), 8);
            std::memcpy(&tail, s.data() + s.size() - 8, 8);
        } else if (!s.empty()) {
            std::memcpy(&head, s.data(), s.size());
        }
        uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ s.size()) * 0xFF51AFD7ED558CCDULL;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};


// Name to item, open addressing over a power-of-two table: every record read looks its class up
// here, so the lookup is kept to a hash and one or two compares. A name listed twice keeps the
// first item.
template <class T>
class NameMap {
public:
    explicit NameMap(std::span<const T* const> items) {
        size_t capacity = 16;
        while (capacity < items.size() * 2) capacity *= 2;
        slots_.resize(capacity);
        mask_ = capacity - 1;
        for (const T* item : items) {
            const std::string_view name = item->name;
            size_t i = ClassNameHash{}(name) & mask_;
            while (slots_[i].item && slots_[i].name != name) i = (i + 1) & mask_;
            if (!slots_[i].item) slots_[i] = {name, item};
        }
    }

    const T* Find(std::string_view name) const {
        for (size_t i = ClassNameHash{}(name) & mask_; slots_[i].item; i = (i + 1) & mask_)
            if (SameName(slots_[i].name, name)) return slots_[i].item;
        return nullptr;
    }

private:
    struct Slot {
        std::string_view name;
        const T* item = nullptr;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

template <class T>
NameMap<T> BuildMap(std::span<const T* const> items) {
    return NameMap<T>(items);
}

template <class T>
const T* Lookup(const NameMap<T>& map, std::string_view name) {
    return map.Find(name);
}

}  // namespace

const ClassInfo* StaticDataSummary::GetType(std::string_view className) {
    static const NameMap<ClassInfo> map = BuildMap(Registry());
    return Lookup(map, className);
}

std::shared_ptr<IStaticData> StaticDataSummary::Create(const ClassInfo* type) {
    if (!type || !type->IsRegistered() || !type->create) return nullptr;
    return type->create();
}

std::shared_ptr<IStaticData> StaticDataSummary::Create(std::string_view className) {
    return Create(GetType(className));
}

const ClassInfo* StaticDataSummary::FindClass(std::string_view className) {
    static const NameMap<ClassInfo> map = BuildMap(AllClasses());
    return Lookup(map, className);
}

const EnumInfo* StaticDataSummary::FindEnum(std::string_view enumName) {
    static const NameMap<EnumInfo> map = BuildMap(AllEnums());
    return Lookup(map, enumName);
}

}  // namespace StaticData
