/*
 * Runs reads from the binary as a cycle and turns exceptions into log lines and neutral values. A
 * cycle goes from BeginRead to ReadConfig or ReadTemplate, which find the record, then to Read for
 * the object and to EndRead, all on one shared state with the reader, the error flag and the open
 * mark. A guarded step that throws ends the cycle at once, and the loaders still call EndRead
 * afterwards.
 */
#include "staticdata/StaticDataInterface.h"

#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/Constant.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {
namespace {

struct State {
    bool checkError = true;
    bool cycleOpen = false;
    std::unique_ptr<BinaryFileReader> reader;
};

State& S() {
    static State state;
    return state;
}

// Runs body; on any failure ends the cycle, logs message and stack (without prefix, as the
// cycle's end clears it) and gives the neutral value.
template <class R, class F>
R Guard(F&& body, R neutral) {
    try {
        return body();
    } catch (const std::exception& e) {
        StaticDataInterface::EndRead();
        StaticDataUtility::LogError(Platform::ExceptionMessage(e) + "\n" + Platform::ExceptionStack(e));
        return neutral;
    }
}

// A body without a result borrows a dummy int, so both forms share one failure path.
template <class F>
void GuardVoid(F&& body) {
    Guard<int>([&] { body(); return 0; }, 0);
}

}  // namespace

BinaryFileReader& StaticDataInterface::GetReader() {
    // The path is asked for once, when a reader is first needed; a changed path takes effect only
    // after ResetForTests.
    if (!S().reader) S().reader = std::make_unique<BinaryFileReader>(Facade::Instance().BinaryFileFullPath());
    return *S().reader;
}

void StaticDataInterface::BeginRead(bool check) {
    S().checkError = check;
    GuardVoid([&] {
        // A nested cycle is reported but goes on. Nothing counts the depth, so the first EndRead
        // closes the cycle for both.
        if (S().cycleOpen) StaticDataUtility::LogError(Messages::NestedReadCycle);
        S().cycleOpen = true;
        if (!GetReader().BeginRead()) StaticDataUtility::LogError(Messages::BinaryNotFound);
    });
}

bool StaticDataInterface::ReadConfig(std::string_view typeName) {
    return Guard<bool>([&] {
        // Set before the lookup so that the not-found message carries the class name; it stays on
        // for the Read that follows, until EndRead clears it.
        StaticDataUtility::BeginLogRecord(Platform::Format(Messages::ConfigPrefix, typeName));
        if (GetReader().ReadConfig(typeName)) return true;
        if (S().checkError)
            StaticDataUtility::LogDesinerError(std::string(Messages::ConfigNotFoundPrefix) + std::string(typeName) +
                                               Messages::ConfigNotFoundSuffix);
        return false;
    }, false);
}

bool StaticDataInterface::ReadTemplate(std::string_view typeName, int32_t id) {
    return Guard<bool>([&] {
        StaticDataUtility::BeginLogRecord(Platform::Format(Messages::TemplatePrefix, typeName, id));
        if (GetReader().ReadTemplate(typeName, id)) return true;
        if (S().checkError) StaticDataUtility::LogDesinerError(Messages::TemplateNotFound);
        return false;
    }, false);
}

void StaticDataInterface::Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
    // Reading goes into a local first, so a read that throws halfway leaves obj null and not
    // partly filled.
    std::shared_ptr<IStaticData> result;
    const bool ok = Guard<bool>([&] {
        Facade::Instance().Read(reader, result, typeName);
        return true;
    }, false);
    obj = ok ? std::move(result) : nullptr;
}

void StaticDataInterface::EndRead() {
    StaticDataUtility::EndLogRecord();
    // Tests the pointer directly, because GetReader would create a reader only to close it.
    if (S().reader) S().reader->EndRead();
    S().checkError = true;
    S().cycleOpen = false;
}

// Each typed read runs in Guard: when ReadInt32 throws, the caller gets 0, the reason is in the
// log and the cycle has ended.
#define VANTOR_SD_TYPED_READ(Name, Type, Neutral) \
    Type StaticDataInterface::Name() { return Guard<Type>([] { return GetReader().Name(); }, Neutral); }
VANTOR_SD_TYPED_READ(ReadBoolean, bool, false)
VANTOR_SD_TYPED_READ(ReadByte, uint8_t, 0)
VANTOR_SD_TYPED_READ(ReadChar, char16_t, u'\0')
VANTOR_SD_TYPED_READ(ReadDecimal, Decimal, Decimal{})
VANTOR_SD_TYPED_READ(ReadDouble, double, 0.0)
VANTOR_SD_TYPED_READ(ReadInt16, int16_t, 0)
VANTOR_SD_TYPED_READ(ReadInt32, int32_t, 0)
VANTOR_SD_TYPED_READ(ReadInt64, int64_t, 0)
VANTOR_SD_TYPED_READ(ReadSByte, int8_t, 0)
VANTOR_SD_TYPED_READ(ReadSingle, float, 0.0f)
VANTOR_SD_TYPED_READ(ReadString, std::string, std::string())
VANTOR_SD_TYPED_READ(ReadUInt16, uint16_t, 0)
VANTOR_SD_TYPED_READ(ReadUInt32, uint32_t, 0)
VANTOR_SD_TYPED_READ(ReadUInt64, uint64_t, 0)
#undef VANTOR_SD_TYPED_READ

std::optional<std::vector<int32_t>> StaticDataInterface::FindTemplateIDs(std::string_view typeName) {
    return GetReader().FindTemplateIDs(typeName);
}

bool StaticDataInterface::UseBinary() { return StaticDataUtility::UseBinary(); }
bool StaticDataInterface::IsLuaWeakReference() { return Constant::IsLuaWeakReference; }
bool StaticDataInterface::CheckError() { return S().checkError; }
bool StaticDataInterface::IsCycleOpen() { return S().cycleOpen; }

void StaticDataInterface::ResetForTests() {
    StaticDataUtility::EndLogRecord();
    S().reader.reset();
    S().checkError = true;
    S().cycleOpen = false;
}

}  // namespace StaticData
