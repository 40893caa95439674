// The data sources and binders of the virtualised list's cells, as scripts use them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/Canvas.h"
#include "presentation/ui/CacheListControl.h"
#include "presentation/ui/CacheListData.h"
#include "testsupport/EngineTest.h"

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace {

// A cell component that keeps the text it was bound to.
class LabelElement final : public CacheListElement {
public:
    // The value must be a string or a number: lua_tostring gives null for other types, and a
    // std::string cannot be built from null. The text is copied into shown before the pop, because
    // the pointer belongs to Lua and may not outlive the stack slot. The single pop balances the
    // push.
    void Bind(const Platform::Lua::LuaRef& data) override {
        lua_State* L = data.State();
        ASSERT_NE(L, nullptr);
        data.Push(L);
        shown.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    // One entry per Bind call, in call order, so a test can check both the texts and their
    // sequence.
    std::vector<std::string> shown;
};

class CacheListDataTest : public TestSupport::EngineTest {
protected:
    // The hooks are installed and the binder reset before Bind fills the new Lua state, so a test
    // starts with no globals left by an earlier one.
    void SetUp() override {
        EngineTest::SetUp();
        Client::LuaBinder::ResetForTests();
        Client::InstallEngineHooks();
        state = std::make_unique<Platform::Lua::LuaState>();
        Client::LuaBinder::Bind(*state);
    }
    void TearDown() override {
        // The Lua state goes first, while the engine objects its scripts refer to still exist.
        state.reset();
        Client::LuaBinder::ResetForTests();
        EngineTest::TearDown();
    }
    RectTransform* Rect(const char* name, GameObject* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        return r;
    }
    std::unique_ptr<Platform::Lua::LuaState> state;
};

TEST_F(CacheListDataTest, AListProviderReadsTheScriptsTableAsItIsNow) {
    GameObject* canvas = Rect("Canvas", nullptr, {200, 500})->gameObject();
    canvas->AddComponent<Platform::Canvas>();
    GameObject* go = Rect("list", canvas, {200, 500})->gameObject();
    auto* list = go->AddComponent<CacheListControl>();
    RectTransform* view = Rect("viewport", go, {200, 500});
    list->viewport = view;
    list->content = Rect("content", view->gameObject(), {200, 500});
    list->size = Vector2(200, 500);
    state->Set("list", list);
    state->Set("cell", Rect("cell", go, {100, 100}));
    // The callback turns an index into a Display value through the provider. That ParamDatas then
    // reads "a,b,c" shows it ran for indices 0 to 2 within Init.
    state->DoString(
        "items = { 'a', 'b', 'c' }\n"
        "provider = CacheListArrayDataProvider.New(items)\n"
        "list:Init(provider:ProvideDataNum(), function(p) p.Display = provider:ProvideData(p.Index) end, cell, 20)\n");
    EXPECT_EQ(state->DoString<std::string>("return table.concat(list.ParamDatas, ',')"), "a,b,c");
    // The provider holds the script's table, not a copy: an item added after New raises the count
    // from 3 to 4. Provider indices start at 0, so Lua slot 4 is read as index 3.
    EXPECT_EQ(state->DoString<int>("items[4] = 'd' return provider:ProvideDataNum()"), 4);
    EXPECT_EQ(state->DoString<std::string>("return provider:ProvideData(3)"), "d");
    // These are the nearest indices on either side of the valid range 0 to 3. The expected message
    // names 4 items, the present count rather than the 3 at construction.
    for (const char* index : {"-1", "4"}) {
        try {
            state->DoString(std::string("provider:ProvideData(") + index + ")");
            ADD_FAILURE() << "index " << index << " was provided";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("is outside the 4 items"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(state->DoString("CacheListArrayDataProvider.New(nil)"), std::exception);
}

TEST_F(CacheListDataTest, AFunctionProviderAndAnElementBoundFromAScript) {
    // The count of 5 does not limit ProvideData: index 7 still reaches the function. Two entries
    // in asked mean one call per ProvideData and none for ProvideDataNum.
    EXPECT_TRUE(state->DoString<bool>(
        "local asked = {}\n"
        "local provider = CacheListReflactionDataProvider.New(5, function(i) asked[#asked + 1] = i return 'item' .. i end)\n"
        "return provider:ProvideDataNum() == 5 and provider:ProvideData(2) == 'item2' and provider:ProvideData(7) == 'item7'\n"
        "    and #asked == 2"));
    try {
        state->DoString("CacheListReflactionDataProvider.New(5, nil)");
        ADD_FAILURE() << "a provider without its function";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("needs a function"), std::string::npos) << e.what();
    }

    auto* element = GameObject::Create("cell")->AddComponent<LabelElement>();
    // The script gets the element as its base type, so its Bind call must reach LabelElement
    // through the virtual method.
    state->Set("element", static_cast<CacheListElement*>(element));
    state->DoString(
        "local provider = CacheListReflactionDataProvider.New(2, function(i) return 'row' .. i end)\n"
        "for i = 0, provider:ProvideDataNum() - 1 do element:Bind(provider:ProvideData(i)) end\n");
    EXPECT_EQ(element->shown, (std::vector<std::string>{"row0", "row1"}));
}

}  // namespace
