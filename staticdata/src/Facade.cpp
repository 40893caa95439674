/*
 * Connects the static data code to its surroundings. One class supplies the file paths and passes
 * log lines to the engine console, the other forwards creation, type lookup, reading and writing
 * to StaticDataSummary, and the facade owns one object of each. The two hooks start empty and have
 * to be tested before a call, since calling an empty std::function throws.
 */
#include "staticdata/Facade.h"

#include "engine/Console.h"
#include "engine/PathTool.h"
#include "platform/Application.h"
#include "staticdata/Constant.h"
#include "staticdata/StaticDataHooks.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {

std::function<std::string(const std::string&)> StaticDataHooks::GetFullPath;
std::function<int()> StaticDataHooks::CurrentLanguage;

std::string ConcretDependency::GetBinaryFileFullPath() {
    if (StaticDataUtility::UseBinary()) {
        const std::string logical = VantorEngine::PathTool::Combine(Constant::BinaryFolder, Constant::BinaryFileName, '/');
        // The hook turns the logical path into a real one. Without a hook the path is empty, and
        // that empty path is what StaticDataInterface::GetReader passes to its reader.
        return StaticDataHooks::GetFullPath ? StaticDataHooks::GetFullPath(logical) : std::string();
    }
    return VantorEngine::PathTool::Combine(Facade::Instance().BinaryDebugStaticDataPath(), Constant::BinaryFileName);
}

std::string ConcretDependency::GetBinaryDebugStaticDataPath() {
    return VantorEngine::PathTool::Combine(Platform::Application::temporaryCachePath(), Constant::DebugBinaryFolder);
}

void ConcretDependency::Log(std::string_view log) { VantorEngine::Console::Log(log); }
void ConcretDependency::LogWarning(std::string_view log) { VantorEngine::Console::LogWarning(log); }
void ConcretDependency::LogError(std::string_view log) { VantorEngine::Console::LogError(log); }
void ConcretDependency::LogDesinerError(std::string_view log) { VantorEngine::Console::LogDesinerError(log); }

std::shared_ptr<IStaticData> SummarySerialize::Create(const ClassInfo* type) { return StaticDataSummary::Create(type); }

void SummarySerialize::Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
    StaticDataSummary::Read(reader, obj, typeName);
}

void SummarySerialize::Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
    StaticDataSummary::Read(node, obj, typeName);
}

void SummarySerialize::Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                             std::string_view label) {
    StaticDataSummary::Write(doc, father, obj, label);
}

const ClassInfo* SummarySerialize::GetType(std::string_view className) { return StaticDataSummary::GetType(className); }

Facade::Facade() : _constant(std::make_unique<ConcretDependency>()), _serialize(std::make_unique<SummarySerialize>()) {}

// The assignments destroy the old objects, so no reference to them may be kept across this call.
void Facade::ResetForTests() {
    _constant = std::make_unique<ConcretDependency>();
    _serialize = std::make_unique<SummarySerialize>();
}

}  // namespace StaticData
