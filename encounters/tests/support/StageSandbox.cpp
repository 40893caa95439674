/*
 * Builds a complete stage around each test and takes it down again. SetUp clears the shared
 * singletons, fills a temporary folder with compiled trees, then starts the Lua host and the tree
 * agent manager over them. Tests drive the trees with TickTrees and read results back from the log
 * or from lists kept by Lua modules. Since the singletons outlive a test, TearDown resets them
 * too.
 */
#include "StageSandbox.h"

#include <filesystem>
#include <fstream>

#include "app/lua/LuaBinder.h"
#include "app/lua/LuaHooks.h"
#include "app/lua/LuaManager.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "client/EntryHooks.h"
#include "client/EntryLua.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/TreeFile.h"
#include "platform/behaviortree/Workspace.h"

namespace StageTest {

namespace fs = std::filesystem;
namespace BT = Platform::BehaviorTree;

void StageSandbox::SetUp() {
    CombatFixture::SetUp();
    // The game's hooks first: they point the static data at the game's files, the fixture after.
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    Client::InstallLuaRegistrations();
    world().InstallFixture("stage");
    Client::AIInterface::ResetForTests();
    Client::StageUtility::Instance().ResetForTests();
    BT::Registry::Instance().ResetForTests();
    BT::Workspace::Instance().ResetForTests();

    root_ = std::make_unique<TestSupport::TempDir>();
    treeFolder_ = root_->path() + "/copersistence/general/aiconfig/";
    fs::create_directories(treeFolder_);
    // Both sets share one folder, and the demo trees are copied second, so a demo tree replaces a
    // stage tree of the same name.
    for (const char* compiled : {VANTOR_STAGE_TREES, VANTOR_DEMO_TREES})
        fs::copy(compiled, treeFolder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    // Installed before the Lua manager starts, so its Init already finds the stage scripts' pack
    // through this hook.
    Client::LuaHooks::GetFullPath = [](const std::string& logical) {
        return logical == "copersistence/lua.pck" ? std::string(VANTOR_STAGE_LUA_PACK) : std::string();
    };
    Client::LuaManager::Instance().Init();

    Client::TreeAgentManager::Instance().Init();
    // Set after Init, so the temporary folder is the path in force whatever Init chose.
    BT::Workspace::Instance().SetFilePath(treeFolder_);
}

// Users go before what they use: the manager is released before Lua, the workspace and the
// registry are reset, and the folder is deleted once they are done.
void StageSandbox::TearDown() {
    Client::AIInterface::ResetForTests();
    Client::TreeAgentManager::Instance().Release();
    Client::TreeAgentManager::SetLocalTimeSource(nullptr);
    Client::LuaManager::Instance().ResetForTests();
    Client::LuaHooks::GetFullPath = nullptr;
    Client::LuaBinder::ResetForTests();
    BT::Workspace::Instance().ResetForTests();
    BT::Registry::Instance().ResetForTests();
    Client::StageUtility::Instance().ResetForTests();
    root_.reset();
    CombatFixture::TearDown();
}

void StageSandbox::WriteTree(const std::string& name, const std::string& xml) {
    BT::TreeDesc desc;
    std::string error;
    BT::Bytes bytes(xml.begin(), xml.end());
    // A fatal assertion leaves only this function. On bad XML no file is written, yet the calling
    // test goes on.
    ASSERT_TRUE(BT::ReadTreeXml(bytes, desc, error)) << error;
    BT::Bytes compiled = BT::WriteTreeBinary(desc);
    fs::path path = fs::path(treeFolder_) / (name + ".bson.bytes");
    // Opening a file does not create its folders, so a name such as "room/version" needs "room"
    // made first.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be loaded at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(compiled.data()),
                                                static_cast<std::streamsize>(compiled.size()));
}

std::shared_ptr<Client::Character::Character> StageSandbox::SpawnRole() {
    auto& manager = Client::Character::CharacterManager::Instance();
    auto hero = manager.Spawn();
    // EXPECT is used because the ASSERT macros cannot return from a function that has a result.
    EXPECT_TRUE(Client::Character::CharacterUtility::ResetCharacter(hero, 1, Client::Skill::CharacterType::Player,
                                                                     Client::Skill::CampType::Self));
    manager.SetRole(hero);
    return hero;
}

void StageSandbox::TickTrees(int frames) {
    // Each pass advances the trees by 0.25, so four frames add up to 1.
    for (int i = 0; i < frames; ++i) Client::TreeAgentManager::Instance().Tick(0.25f);
}

std::vector<std::string> StageSandbox::Recorded(const std::string& module) {
    auto* state = Client::LuaManager::Instance().State();
    std::vector<std::string> out;
    if (!state) return out;
    // require returns the module already loaded, so this reads the same list the scripts have been
    // filling.
    const std::string list = "require('" + module + "').shown";
    int n = state->DoString<int>("return #" + list);
    // Lua lists start at 1, hence 1 to n inclusive.
    for (int i = 1; i <= n; ++i) out.push_back(state->DoString<std::string>("return " + list + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::string> StageSandbox::Bubbles() { return Recorded("GamePlay.TalkBubble.TalkBubbleManager"); }

std::vector<std::string> StageSandbox::Warnings() {
    std::vector<std::string> out;
    for (const auto& m : log().Messages(Platform::LogType::Warning)) {
        // For "[f=12] text" the "] " is found at 5 and the message is cut from 7, leaving "text".
        // Messages without the stamp are kept whole.
        auto at = m.rfind("[f=", 0) == 0 ? m.find("] ") : std::string::npos;
        out.push_back(at == std::string::npos ? m : m.substr(at + 2));
    }
    return out;
}

bool StageSandbox::Warned(const std::string& text) {
    for (const auto& w : Warnings())
        if (w.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace StageTest
