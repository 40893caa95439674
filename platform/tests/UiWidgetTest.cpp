#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/TemplateCodec.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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

}  // namespace
