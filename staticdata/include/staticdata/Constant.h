#pragma once
// The constants of the static-data layer.
#include <cstdint>

namespace StaticData {

struct Constant {
    static constexpr int MaxBinaryFileNumbers = 1;
    static constexpr const char* TempBinaryPath = "_TempBinary";
    static constexpr const char* Suffix = "Editor";
    static constexpr const char* UseXmlKey = "_UseXml";
    static constexpr const char* SummaryClassName = "StaticDataSummary";
    static constexpr const char* SummaryEditorClassName = "StaticDataSummaryEditor";
    static constexpr int32_t StaticDataUpLimit = 1000;
    // Set once at start, before the caches make their stores.
    static inline bool IsCacheWeakReference = true;
    static constexpr bool IsLuaWeakReference = true;

    static constexpr const char* BinaryFolder = "copersistence/general/binary/";
    static constexpr const char* BinaryFileName = "binary.raw";
    static constexpr const char* DebugBinaryFolder = "DebugBinary";
};

}  // namespace StaticData
