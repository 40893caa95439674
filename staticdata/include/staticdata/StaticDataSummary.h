#pragma once
// The registry of the 134 data classes: factory, type lookup by class name and the tables the
// codecs walk.
#include <memory>
#include <span>
#include <string_view>

#include "staticdata/TypeInfo.h"

namespace StaticData {

class StaticDataSummary {
public:
    static constexpr int RegisteredCount = 134;

    // The registered classes in registry order.
    static std::span<const ClassInfo* const> Registry();
    // Every class of the schema, the unregistered bases included.
    static std::span<const ClassInfo* const> AllClasses();
    static std::span<const EnumInfo* const> AllEnums();

    // The registered class of this short name ("SceneConfig"); null for any other name,
    // names with a namespace included.
    static const ClassInfo* GetType(std::string_view className);
    // A new record with the class defaults; null for an absent or unregistered type.
    static std::shared_ptr<IStaticData> Create(const ClassInfo* type);
    static std::shared_ptr<IStaticData> Create(std::string_view className);

    // Any class of the schema by short name, registered or not; null when unknown.
    static const ClassInfo* FindClass(std::string_view className);
    static const EnumInfo* FindEnum(std::string_view enumName);
};

}  // namespace StaticData
