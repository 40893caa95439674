// Tree XML bound to the game's agent classes: the workspace loads the input as a tree file with
// every agent class, member and enum of the game registered, so the binder meets the members,
// methods and arguments a downloaded tree may name. Beyond not crashing: a tree that does not
// load is reported once, with one error line, and one that loads is reported never.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "encounters/ai/AgentRegistration.h"
#include "platform/EngineConsole.h"
#include "platform/behaviortree/Workspace.h"

namespace BT = Platform::BehaviorTree;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    BT::Workspace& ws = BT::Workspace::Instance();
    ws.SetLogging(false);
    ws.SetSocketing(false);
    ws.SetFilePath((Fuzz::ScratchFolder() / "trees").string());
    ws.SetFileFormat(BT::FileFormat::Xml);
    ws.SetRandomSeed(1);
    Client::RegisterTreeAgentClasses();
    ws.Init();
    std::filesystem::create_directories(Fuzz::ScratchFolder() / "trees");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BT::Workspace& ws = BT::Workspace::Instance();
    ws.Cleanup();
    Fuzz::WriteScratch("trees/fuzz.xml", data, size);
    int reports = 0;
    ws.SetLoadFailureHook([&reports](const std::string&, const std::string&) { ++reports; });
    const bool loaded = ws.Load("fuzz");
    ws.SetLoadFailureHook(nullptr);
    Fuzz::Check(reports == (loaded ? 0 : 1), "a load is reported other than once per failure",
                std::to_string(reports) + (loaded ? " reports of a tree that loaded" : " reports of a failed load"));
    return 0;
}
