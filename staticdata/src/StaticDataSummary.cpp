#include "staticdata/StaticDataSummary.h"

#include <string>
#include <unordered_map>

namespace StaticData {
namespace {

template <class T>
using NameMap = std::unordered_map<std::string_view, const T*>;

template <class T>
NameMap<T> BuildMap(std::span<const T* const> items) {
    NameMap<T> map;
    for (const T* item : items) map.emplace(item->name, item);
    return map;
}

template <class T>
const T* Lookup(const NameMap<T>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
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
