#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiCodecs.h"
#include "testsupport/EngineTest.h"

using namespace Platform;

namespace {

class UiToolkitTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUiTemplateCodecs();
        Screen::SetSize(1920, 1080);
        canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvas = canvasGo->AddComponent<Canvas>();
    }
    // A rectangle under `parent` with a ray-cast image, so pointer events find it.
    RectTransform* Panel(const char* name, Transform* parent, Vector2 size, Vector2 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        return r;
    }
    GameObject* canvasGo = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(UiToolkitTest, AnchorsPlaceTheRectangleInItsParentsRectangle) {
    auto* root = canvasGo->GetComponent<RectTransform>();
    EXPECT_EQ(root->rect().width, 1920);
    EXPECT_EQ(root->rect().height, 1080);
    ExpectNear(root->position(), Vector3(960, 540, 0));

    RectTransform* r = Panel("box", canvasGo->transform(), {100, 50}, {10, 20});
    const Rect rect = r->rect();
    EXPECT_EQ(rect.x, -50);
    EXPECT_EQ(rect.y, -25);
    EXPECT_EQ(rect.width, 100);
    EXPECT_EQ(rect.height, 50);
    ExpectNear(r->position(), Vector3(970, 560, 0));
    ExpectNear(r->transform()->localPosition(), Vector3(10, 20, 0));

    // Stretched over the parent with margins, pivot at the top left.
    RectTransform* s = Panel("stretch", canvasGo->transform(), {-200, -100});
    s->SetAnchorMin({0, 0});
    s->SetAnchorMax({1, 1});
    s->SetPivot({0, 1});
    EXPECT_EQ(s->rect().width, 1720);
    EXPECT_EQ(s->rect().height, 980);
    ExpectNear(s->position(), Vector3(0, 1080, 0));
    s->SetOffsetMin({100, 50});
    s->SetOffsetMax({-100, -50});
    EXPECT_EQ(s->rect().width, 1720);
    EXPECT_EQ(s->rect().height, 980);
    ExpectNear(s->position(), Vector3(100, 1030, 0));

    // A child anchored to its parent's top right corner follows the parent's size.
    RectTransform* corner = Panel("corner", r->transform(), {10, 10});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    ExpectNear(corner->position(), Vector3(1020, 585, 0));
    r->SetSizeDelta({200, 50});
    ExpectNear(corner->position(), Vector3(1070, 585, 0));

    Screen::SetSize(1000, 500);
    Canvas::ForceUpdateCanvases();
    ExpectNear(r->position(), Vector3(510, 270, 0));
}

TEST_F(UiToolkitTest, PointerEventsReachTheTopmostObjectAndItsHandlersInComponentOrder) {
    RectTransform* back = Panel("back", canvasGo->transform(), {400, 400});
    RectTransform* front = Panel("front", canvasGo->transform(), {100, 100});
    std::vector<std::string> seen;
    auto* trigger = front->gameObject()->AddComponent<EventTrigger>();
    for (auto id : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick}) {
        EventTrigger::Entry entry;
        entry.eventID = id;
        entry.callback.AddListener([&seen, id](PointerEventData& e) {
            seen.push_back(std::to_string(static_cast<int>(id)) + "@" + std::to_string(static_cast<int>(e.position.x)));
        });
        trigger->triggers.push_back(std::move(entry));
    }
    auto* button = front->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([&] { seen.push_back("button"); });
    auto* backTrigger = back->gameObject()->AddComponent<EventTrigger>();
    backTrigger->triggers.push_back({EventTriggerType::PointerDown, {}});
    backTrigger->triggers.back().callback.AddListener([&](PointerEventData&) { seen.push_back("back"); });

    EXPECT_EQ(EventSystem::Raycast({960, 540}), front->gameObject()) << "the later sibling lies on top";
    EventSystem::PointerDown({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"2@960"})) << "pointer down is id 2";
    EventSystem::PointerUp({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"2@960", "3@960", "4@960", "button"}))
        << "up (id 3), then the click on each click handler in component order";

    seen.clear();
    EventSystem::Click({1100, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"back"})) << "outside the front panel the back one is hit";

    seen.clear();
    EventSystem::PointerDown({960, 540});
    EventSystem::PointerUp({1100, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"2@960", "3@1100"})) << "released elsewhere: no click";

    seen.clear();
    front->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EventSystem::Click({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"back"})) << "a graphic that is no ray-cast target is not hit";
    EXPECT_EQ(EventSystem::Raycast({10, 10}), nullptr);
}

TEST_F(UiToolkitTest, ADragOnAScrollViewMovesItsContentOnItsAxes) {
    RectTransform* view = Panel("view", canvasGo->transform(), {400, 300});
    RectTransform* content = Panel("content", view->transform(), {400, 1000});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 150});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "top edges aligned";
    std::vector<Vector2> changes;
    scroll->onValueChanged().AddListener([&](Vector2 v) { changes.push_back(v); });

    // The drag begins where the pointer passes the threshold and follows it from there.
    EventSystem::PointerDown({960, 540});
    EventSystem::PointerMove({960, 560});
    EventSystem::PointerMove({990, 760});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 350)) << "only y follows the pointer";
    EventSystem::PointerUp({990, 760});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 350)) << "still over the viewport";
    EXPECT_FALSE(changes.empty());
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 700, 1e-4f);

    // Dragged past the end, an elastic view comes back when released.
    EventSystem::PointerDown({960, 540});
    EventSystem::PointerMove({960, 560});
    EventSystem::PointerMove({960, 2000});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 1790));
    EventSystem::PointerUp({960, 2000});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 850));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 500));

    // A short move is no drag.
    EventSystem::PointerDown({960, 540});
    EventSystem::PointerMove({960, 545});
    EXPECT_FALSE(scroll->dragging());
    EventSystem::PointerUp({960, 545});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 500));
}

TEST_F(UiToolkitTest, AToggleFlipsOnAClickAndTellsItsListenersOfChangesOnly) {
    auto* toggle = Panel("toggle", canvasGo->transform(), {50, 50})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged().AddListener([&](bool on) { values.push_back(on); });
    toggle->SetIsOn(true);
    EventSystem::Click({960, 540});
    toggle->SetIsOnWithoutNotify(true);
    toggle->interactable = false;
    EventSystem::Click({960, 540});
    EXPECT_EQ(values, (std::vector<bool>{false}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiToolkitTest, TemplatesAndClonesKeepReferencesInsideTheirOwnTree) {
    const char* text = R"({
      "name": "list",
      "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                     {"type": "ScrollRect", "content": "viewport/content", "viewport": "viewport",
                      "horizontal": false, "movementType": 2},
                     {"type": "Toggle", "isOn": false, "graphic": "viewport/content/check",
                      "targetGraphic": "viewport"},
                     {"type": "EventTrigger", "triggers": [2, 3]}],
      "children": [{"name": "viewport",
                    "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                                   {"type": "Image", "fillAmount": 0.25, "raycastTarget": false}],
                    "children": [{"name": "content",
                                  "components": [{"type": "RectTransform", "anchorMin": [0, 1],
                                                  "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "anchoredPosition": [0, 0, 0], "sizeDelta": [0, 900]}],
                                  "children": [{"name": "check", "components": [{"type": "RawImage"}]}]}]}]
    })";
    std::string error;
    GameObject* tpl = TemplateCodec::FromText(text, {}, error);
    ASSERT_NE(tpl, nullptr) << error;
    GameObject* a = GameObject::Instantiate(tpl, canvasGo->transform());
    GameObject* b = GameObject::Instantiate(a, canvasGo->transform());
    for (GameObject* copy : {a, b}) {
        auto* scroll = copy->GetComponent<ScrollRect>();
        auto* toggle = copy->GetComponent<Toggle>();
        ASSERT_TRUE(scroll && toggle);
        EXPECT_EQ(scroll->contentRect(), copy->transform()->Find("viewport/content")->gameObject()->GetComponent<RectTransform>());
        EXPECT_EQ(scroll->viewRect()->gameObject(), copy->transform()->Find("viewport")->gameObject());
        EXPECT_EQ(toggle->graphic.Get(toggle)->gameObject()->name(), "check");
        EXPECT_TRUE(toggle->graphic.Get(toggle)->transform()->IsChildOf(copy->transform()));
        EXPECT_FALSE(toggle->isOn());
        EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
        EXPECT_EQ(copy->GetComponent<EventTrigger>()->triggers.size(), 2u);
        EXPECT_FLOAT_EQ(copy->transform()->Find("viewport")->gameObject()->GetComponent<Image>()->fillAmount(), 0.25f);
        EXPECT_EQ(scroll->contentRect()->rect().width, 400) << "stretched over the viewport";
    }
    // A reference set in code moves with the clone as well.
    auto* scrollA = a->GetComponent<ScrollRect>();
    scrollA->content.Set(a->transform()->Find("viewport")->gameObject()->GetComponent<RectTransform>());
    GameObject* c = GameObject::Instantiate(a);
    EXPECT_EQ(c->GetComponent<ScrollRect>()->contentRect()->gameObject(), c->transform()->Find("viewport")->gameObject());

    nlohmann::json written = TemplateCodec::ToJson(*b);
    EXPECT_EQ(written["components"][2]["content"], "viewport/content");
    EXPECT_EQ(written["components"][3]["graphic"], "viewport/content/check");

    for (const char* bad : {R"({"components": [{"type": "EventTrigger", "triggers": [17]}]})",
                            R"({"components": [{"type": "ScrollRect", "content": 3}]})",
                            R"({"components": [{"type": "Canvas", "renderMode": 5}]})"}) {
        EXPECT_EQ(TemplateCodec::FromText(bad, {}, error), nullptr) << bad;
    }
}

}  // namespace
