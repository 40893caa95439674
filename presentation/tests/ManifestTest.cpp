/*
 * Checks that a Manifest maps string keys to the components and objects of its window, and that
 * the things built on it agree with that map. The tests fill Items by hand or from a JSON
 * template, then read back through the typed and untyped lookups, the written template, the
 * generated Lua text and a live Lua state. The lookup is built from Items once, on waking or on
 * the first read, so the order of activating, filling and reading decides what each test sees. Log
 * captures count the messages that a bad key or a mixed list leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/EventTrigger.h"

#include "platform/assets/TemplateCodec.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCodecs.h"
#include "presentation/ui/Manifest.h"
#include "presentation/ui/UiCodecs.h"
#include "testsupport/EngineTest.h"
#include "testsupport/LogCapture.h"
#include "UiTestLog.h"

using namespace VantorEngine;
using Platform::GameObject;

namespace {

class ManifestTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The codecs go in after the base SetUp and before any test body, because TemplateCodec
        // finds component types such as "Manifest" or "ParticleSystem" by their name in the JSON.
        Platform::RegisterUiTemplateCodecs();
        Platform::RegisterRenderTemplateCodecs();
        RegisterPresentationUiCodecs();
    }
    // A child of `parent` with a component T.
    template <class T>
    T* Part(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<T>();
    }
};

TEST_F(ManifestTest, TypedLookupsGiveOnlyValuesOfThatType) {
    GameObject* root = GameObject::Create("window");
    // Inactive before the component is added, so AddComponent does not wake the manifest while
    // Items is still empty.
    root->SetActive(false);
    auto* manifest = root->AddComponent<Manifest>();
    auto* label = Part<Platform::Text>(root, "label");
    manifest->Items = {{"title", label}, {"panel", label->gameObject()}};
    // Never woken: the lookup fills on first use.
    EXPECT_EQ(manifest->GetItem<Platform::Text>("title"), label);
    // A typed lookup tests the stored value itself and does not search its object: "title" holds a
    // Text, so asking for another component type gives null.
    EXPECT_EQ(manifest->GetItem<Platform::RectTransform>("title"), nullptr);
    EXPECT_EQ(manifest->GetItem<GameObject>("panel"), label->gameObject());
    EXPECT_EQ(manifest->GetItem<Platform::Text>("panel"), nullptr) << "an object is not its component";
    EXPECT_EQ(manifest->GetItem("title"), label);
    EXPECT_EQ(manifest->GetItem("nothing"), nullptr);

    // Not refilled when the items change afterwards.
    manifest->Items.push_back({"late", label});
    // The reads above already built the lookup from two items, so the third is unknown until
    // SetActive wakes the manifest and the fill runs again.
    EXPECT_EQ(manifest->GetItem("late"), nullptr);
    root->SetActive(true);
    EXPECT_EQ(manifest->GetItem("late"), label) << "waking fills it again";
}

// Traced through the four items: "a" and "b" go in, the second "a" ends the fill, and "c" is not
// reached. The first value stays under the repeated key.
TEST_F(ManifestTest, ADuplicateKeyStopsTheFillAndIsLoggedAsADesignerError) {
    TestSupport::LogCapture log;
    GameObject* root = GameObject::Create("window");
    auto* a = Part<Platform::Image>(root, "a");
    auto* b = Part<Platform::Image>(root, "b");
    auto* c = Part<Platform::Image>(root, "c");
    // The object sleeps until Items is complete, so the fill under test is the one made on waking.
    root->SetActive(false);
    auto* manifest = root->AddComponent<Manifest>();
    manifest->Items = {{"a", a}, {"b", b}, {"a", c}, {"c", c}};
    root->SetActive(true);  // wakes: must not throw
    EXPECT_EQ(manifest->GetItem("a"), a);
    EXPECT_EQ(manifest->GetItem("b"), b);
    EXPECT_EQ(manifest->GetItem("c"), nullptr) << "the fill stopped at the duplicate";
    // Still one message after three lookups: a fill that stopped early counts as done and is not
    // tried again by GetItem.
    EXPECT_EQ(Hits(log, "An item with the same key has already been added. Key: a"), 1);
    EXPECT_EQ(Hits(log, "<color=#00ff00ff>[[[ERROR]]]</color>"), 1);
}

TEST_F(ManifestTest, TemplateItemsNameTheirOwnPartsInEveryClone) {
    const char* text = R"({"name": "window", "components": [{"type": "Manifest",
        "items": [{"key": "root", "path": ""}, {"key": "ok", "path": "box/ok", "component": "Button"},
                  {"key": "box", "path": "box"}, {"key": "gone", "path": "nowhere"}],
        "i18nTexts": [{"key": "tips", "path": "box/tips"}],
        "rhythm": {"animations": [], "particleSystems": ["box"]}}],
      "children": [{"name": "box", "components": [{"type": "ParticleSystem"}],
                    "children": [{"name": "ok", "components": [{"type": "Button"}]},
                                 {"name": "tips", "components": [{"type": "Text", "text": "hi"}]}]}]})";
    std::string error;
    // Item paths are resolved from the manifest's own object. With a "component" the item is that
    // component, without one it is the GameObject. The path "nowhere" does not make the load fail;
    // its key just gives null.
    GameObject* tpl = Platform::TemplateCodec::FromText(text, {}, error);
    ASSERT_NE(tpl, nullptr) << error;
    GameObject* one = GameObject::Instantiate(tpl);
    // Cloned from the first clone, not from the template, so the references must be carried over
    // twice. One still pointing into the source would fail the comparisons with parts found under
    // w.
    GameObject* two = GameObject::Instantiate(one);
    for (GameObject* w : {one, two}) {
        auto* m = w->GetComponent<Manifest>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetItem<GameObject>("root"), w);
        EXPECT_EQ(m->GetItem<Platform::Button>("ok"), w->transform()->Find("box/ok")->gameObject()->GetComponent<Platform::Button>());
        EXPECT_EQ(m->GetItem<GameObject>("box"), w->transform()->Find("box")->gameObject());
        EXPECT_EQ(m->GetItem("gone"), nullptr);
        ASSERT_NE(m->GetI18NText("tips"), nullptr);
        EXPECT_EQ(m->GetI18NText("tips")->text(), "hi");
        ASSERT_EQ(m->RhythmParticleSystems().size(), 1u);
        EXPECT_TRUE(m->RhythmParticleSystems()[0]->transform()->IsChildOf(w->transform()));
    }
    // The pointers have to turn back into paths and component names. The manifest is at index 1 of
    // the written list, although the source text lists it as the only component.
    nlohmann::json written = Platform::TemplateCodec::ToJson(*two);
    EXPECT_EQ(written["components"][1]["items"][1], (nlohmann::json{{"key", "ok"}, {"path", "box/ok"}, {"component", "Button"}}));
    EXPECT_EQ(written["components"][1]["rhythm"]["particleSystems"], nlohmann::json::array({"box"}));

    // Unlike an unknown path, a malformed shape rejects the whole template: items given as an
    // object, an item without a key, and a number where a path belongs.
    for (const char* bad : {R"({"components": [{"type": "Manifest", "items": {"a": 1}}]})",
                            R"({"components": [{"type": "Manifest", "items": [{"path": "x"}]}]})",
                            R"({"components": [{"type": "Manifest", "rhythm": {"animations": [3]}}]})"}) {
        EXPECT_EQ(Platform::TemplateCodec::FromText(bad, {}, error), nullptr) << bad;
    }
}

TEST_F(ManifestTest, TheGeneratorWritesTheWindowSkeleton) {
    TestSupport::LogCapture log;
    GameObject* root = GameObject::Create("window");
    // Keys ending in a number are gathered by their stem: icon1, icon2 and icon3 become one table
    // with a loop to 3. The item between icon2 and icon3 adds no line and does not break the run.
    // btnOk has no number, so it gets its own line, and a listener because it is a Button.
    std::vector<Manifest::Item> items = {{"btnOk", Part<Platform::Button>(root, "ok")},
                                         {"icon1", Part<Platform::Image>(root, "i1")},
                                         {"icon2", Part<Platform::Image>(root, "i2")},
                                         {"", Part<Platform::Image>(root, "unnamed")},
                                         {"icon3", Part<Platform::Image>(root, "i3")}};
    const std::string expected =
        "self._btnOk = self:getItem(\"btnOk\")\n"
        "self._btnOk.onClick:AddListener(function() self:_onbtnOkClicked() end)\n"
        "self._icons = { }\n"
        "for i = 1, 3 do\n"
        "\tself._icons[i] = self:getItem(\"icon\"..i)\n"
        "end";
    EXPECT_EQ(ManifestContexMenu::GenLuaCode(items), expected);
    EXPECT_EQ(Hits(log, "GenLuaCode:\n" + expected), 1);

    // A list of buttons gets the listener with the index; a key that is no Lua name is left out.
    std::vector<Manifest::Item> buttons = {{"tab1", Part<Platform::Button>(root, "t1")},
                                           {"tab2", Part<Platform::Button>(root, "t2")},
                                           {"bad\"key", Part<Platform::Button>(root, "b")}};
    // A Lua for loop makes a new i for each pass, so every listener keeps its own index.
    EXPECT_EQ(ManifestContexMenu::GenLuaCode(buttons),
              "self._tabs = { }\n"
              "for i = 1, 2 do\n"
              "\tself._tabs[i] = self:getItem(\"tab\"..i)\n"
              "\tself._tabs[i].onClick:AddListener(function() self:_ontabClicked(i) end)\n"
              "end");
    EXPECT_EQ(Hits(log, "bad\"key"), 1);

    // A fresh capture, since the first one already holds the "GenLuaCode:" output of the two calls
    // above.
    TestSupport::LogCapture mixed;
    std::vector<Manifest::Item> differ = {{"a1", Part<Platform::Image>(root, "a1")}, {"a2", Part<Platform::Button>(root, "a2")}};
    EXPECT_EQ(ManifestContexMenu::GenLuaCode(differ), "");
    EXPECT_EQ(Hits(mixed, "Different type found in list a"), 1);
    EXPECT_EQ(Hits(mixed, "GenLuaCode:"), 0) << "nothing else is written";
}

}  // namespace

namespace {

TEST_F(ManifestTest, ScriptsReachTheItemsAndTheWidgets) {
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    GameObject* root = GameObject::Create("window");
    auto* manifest = root->AddComponent<Manifest>();
    auto* button = Part<Platform::Button>(root, "ok");
    auto* image = Part<Platform::Image>(root, "icon");
    manifest->Items = {{"btnOk", button}, {"icon", image}};
    state->Set("manifest", manifest);
    // The script only registers its listeners, so hits is still 0 on return. A Lua error in any
    // line, including the LoadEx call with nil, would keep that 0 from coming back.
    EXPECT_EQ(state->DoString<int>(R"(
        clicks = 0
        local ok = manifest:GetItem("btnOk")
        ok.onClick:AddListener(function() clicks = clicks + 1 end)
        hits = 0
        VantorEngine.UI.UIEventListener.AddListener(ok.gameObject, Platform.EventTriggerType.PointerDown,
            function(e) hits = hits + e.position.x end)
        local icon = Client.UI.UIImage.New(manifest:GetItem("icon"))
        icon.Enabled = false
        Client.UI.UIImageExtension.LoadEx(nil, "x")
        return hits)"),
              0);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(state->DoString<int>("return clicks"), 1);
    EXPECT_FALSE(image->enabled());
    // The test adds no EventTrigger itself; the script's AddListener call put it on the button.
    auto* trigger = button->GetComponent<Platform::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    Platform::PointerEventData down;
    // The listener adds position.x, so 0 + 7 = 7 shows that the event's data arrived and not just
    // the call.
    down.position = Platform::Vector2(7, 0);
    trigger->OnPointerDown(down);
    EXPECT_EQ(state->DoString<int>("return hits"), 7) << "the script's listener got the event";
    // The state is destroyed before the binder is reset, so no live state is left bound to it.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
