#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineLoop.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCodecs.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
using nlohmann::json;

namespace {

const char* kPanel = R"({
  "name": "panel",
  "components": [{"type": "Canvas", "sortingOrder": 3}],
  "children": [
    {"name": "label", "components": [{"type": "Text", "text": "hello", "fontSize": 20, "color": [1, 0, 0, 1]}]},
    {"name": "press", "components": [{"type": "Button", "interactable": false}]},
    {"name": "bar", "components": [{"type": "Image", "sizeDelta": [1114, 23], "color": [0, 1, 0, 0.5]}]}
  ]
})";

class UiWidgetTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUiTemplateCodecs();
    }
    GameObject* Clone(const std::string& text) {
        std::string error;
        GameObject* original = TemplateCodec::FromText(text, {}, error);
        EXPECT_TRUE(original) << error;
        return original ? GameObject::Instantiate(original) : nullptr;
    }
    template <class T>
    T* At(GameObject* root, const char* path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiWidgetTest, WidgetsComeFromTheirTemplateAndWriteTheSameBack) {
    GameObject* panel = Clone(kPanel);
    ASSERT_NE(panel, nullptr);
    auto* canvas = panel->GetComponent<Canvas>();
    auto* label = At<Text>(panel, "label");
    auto* press = At<Button>(panel, "press");
    auto* bar = At<Image>(panel, "bar");
    ASSERT_TRUE(canvas && label && press && bar);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    EXPECT_EQ(label->text(), "hello");
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));
    EXPECT_EQ(label->writeCount(), 0) << "a clone has written nothing yet";
    EXPECT_FALSE(press->interactable);
    EXPECT_EQ(bar->sizeDelta, Vector2(1114, 23));
    EXPECT_EQ(bar->color, Color(0, 1, 0, 0.5f));

    json written = TemplateCodec::ToJson(*panel);
    GameObject* again = Clone(written.dump());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TemplateCodec::ToJson(*again), written);
}

TEST_F(UiWidgetTest, BadWidgetFieldsFailTheTemplate) {
    for (const char* text : {R"({"components": [{"type": "Image", "sizeDelta": "wide"}]})",
                             R"({"components": [{"type": "Text", "text": 5}]})",
                             R"({"components": [{"type": "Canvas", "sortingOrder": "top"}]})"}) {
        std::string error;
        EXPECT_EQ(TemplateCodec::FromText(text, {}, error), nullptr) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(UiWidgetTest, AButtonIsPressedOnlyWhenItCanBeAndRunsItsListenersInOrder) {
    auto* button = GameObject::Create("press")->AddComponent<Button>();
    std::vector<std::string> ran;
    button->onClick().AddListener([&] { ran.push_back("a"); });
    button->onClick().AddListener([&] {
        ran.push_back("b");
        button->onClick().AddListener([&] { ran.push_back("late"); });  // runs from the next press
    });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

    ran.clear();
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click());
    button->gameObject()->SetActive(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(ran.empty());

    button->SetEnabled(true);
    GameObject* copy = GameObject::Instantiate(button->gameObject());
    EXPECT_EQ(copy->GetComponent<Button>()->onClick().listenerCount(), 0u) << "listeners stay with their object";
    button->onClick().RemoveAllListeners();
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(ran.empty());
}

TEST_F(UiWidgetTest, TheCanvasCameraReadsMissingOnceTheCameraIsGone) {
    auto* canvas = GameObject::Create("ui")->AddComponent<Canvas>();
    auto* camera = GameObject::Create("UICamera")->AddComponent<Camera>();
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(canvas->worldCamera(), camera);
    Object::DestroyImmediate(camera->gameObject());
    EXPECT_EQ(canvas->worldCamera(), nullptr);
}

TEST_F(UiWidgetTest, TheTextMetricWrapsAtBlanksAndCutsLongWords) {
    // Size 20: characters 10 px wide, lines 24 px high.
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"", 100, 1},
        {"0123456789", 100, 1},
        {"0123456789a", 100, 2},
        {"01234 56789", 100, 2},
        {"0123 4567", 100, 1},
        {"aaaaaaaaaaaaaaaaaaaaaaaaa", 100, 3},
        {"one\ntwo\n", 100, 3},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", 40, 1},  // code points, not bytes
        {"no width, no wrap at all", 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(TextMetrics::LineCount(c.text, 20, c.width), c.lines) << c.text;
    auto* text = GameObject::Create("t")->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("0123456789 0123456789");
    text->gameObject()->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 10));
    EXPECT_FLOAT_EQ(text->preferredHeight(), 48);
}

TEST_F(UiWidgetTest, AnInputFieldShowsItsTextOrItsPlaceholderAndMovesItsCaretAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("input");
    auto* shown = GameObject::Create("text")->AddComponent<Text>();
    auto* hint = GameObject::Create("hint")->AddComponent<Text>();
    shown->transform()->SetParent(go->transform(), false);
    hint->transform()->SetParent(go->transform(), false);
    auto* field = go->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = hint;
    std::vector<std::string> changes;
    field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    field->SetText("h\xc3\xa9llo");
    EXPECT_EQ(shown->text(), "h\xc3\xa9llo");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(field->caretPosition(), 5);
    field->SetText("h\xc3\xa9llo");
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xc3\xa9llo", ""})) << "only changes are reported";

    field->SetText("abc");
    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    EngineLoop loop;
    Handle<InputField> target(field);
    std::vector<int> order;
    EngineLoop::AtEndOfFrame([&] {
        order.push_back(1);
        EngineLoop::AtEndOfFrame([&] { order.push_back(3); });
        throw std::runtime_error("a failing wait is logged");
    });
    EngineLoop::AtEndOfFrame([&, target] {
        order.push_back(2);
        if (auto* f = target.get()) f->MoveTextStart(true);
    });
    EXPECT_EQ(field->caretPosition(), 3);
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "a wait queued by a wait belongs to the next frame";
    EXPECT_EQ(field->caretPosition(), 0);
    EXPECT_EQ(field->selectionAnchorPosition(), 3) << "the selection stretches from the old caret";
    EXPECT_TRUE(log().Contains("a failing wait is logged"));
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
