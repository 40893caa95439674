/*
 * Checks a scrolling list that holds cells for the lines in view plus a small margin and rebinds
 * them as the content moves. The fixture builds a viewport of 200 by 500 and cells of 100 by 100,
 * so five lines fit. Init makes the first cells, while scrolling and layout changes take effect at
 * the next Update. The tests therefore move the content, call Update and then look at cell names,
 * positions and refreshed indices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EngineLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/ui/CacheListControl.h"
#include "testsupport/EngineTest.h"

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace {

class CacheListControlTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        GameObject* go = Rect("list", canvas, {200, 500})->gameObject();
        view = Rect("viewport", go, {200, 500});
        content = Rect("content", view->gameObject(), {200, 500});
        tpl = Rect("cell", go, {100, 100});
        tpl->gameObject()->AddComponent<Platform::Image>();
        list = go->AddComponent<CacheListControl>();
        list->content = content;
        list->viewport = view;
        list->size = Vector2(200, 500);
    }
    RectTransform* Rect(const char* name, GameObject* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        return r;
    }
    void Init(int count) {
        list->Init(count, [this](CacheListControl::ParamPtr p) { refreshed.push_back(p->Index); }, tpl, 20);
    }
    // The live cells under the content, by name.
    std::vector<std::string> Cells() const {
        std::vector<std::string> out;
        // Init moves the template under the content and deactivates it, and a cell being destroyed
        // may still be a child, so both are filtered out.
        for (Platform::Transform* c : content->transform()->children())
            if (c->gameObject()->activeSelf() && !c->gameObject()->isDestroying() && c->gameObject() != tpl->gameObject())
                out.push_back(c->gameObject()->name());
        return out;
    }
    // Cells are named after the index they show, so once a cell is rebound its old name gives
    // null.
    RectTransform* Cell(const std::string& name) const {
        Platform::Transform* t = content->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* tpl = nullptr;
    CacheListControl* list = nullptr;
    std::vector<int> refreshed;
};

TEST_F(CacheListControlTest, OnlyTheVisibleLinesAndOneMoreHoldCellsWhichAreRebound) {
    Init(50);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(Cell("0")->anchoredPosition(), Vector2(0, 2450));
    EXPECT_EQ(Cell("5")->anchoredPosition(), Vector2(0, 1950));
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, -2250));
    EXPECT_EQ(content->sizeDelta(), Vector2(200, 5000));
    EXPECT_FALSE(tpl->gameObject()->activeSelf());
    EXPECT_EQ(tpl->transform()->parent(), content->transform());

    list->Update();
    EXPECT_EQ(Cells().size(), 7u);
    EXPECT_NE(Cell("6"), nullptr) << "the first update adds the line below";

    GameObject* first = Cell("0")->gameObject();
    refreshed.clear();
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(0, 200));
    list->Update();
    EXPECT_EQ(first->name(), "7") << "the top cell moved to the new bottom line";
    EXPECT_NE(Cell("8"), nullptr);
    EXPECT_EQ(refreshed, (std::vector<int>{7, 8})) << "only the newly bound indices are refreshed";
    EXPECT_EQ(Cell("7")->anchoredPosition(), Vector2(0, 2500 - 750));
    EXPECT_EQ(list->Items().size(), 8u);
}

TEST_F(CacheListControlTest, GridsLinesAndEmptyLists) {
    list->cellPerLine = 3;
    list->size = Vector2(300, 500);
    Init(7);
    EXPECT_EQ(Cells().size(), 7u) << "3 lines of 3, the last holding one";
    EXPECT_EQ(Cell("6")->anchoredPosition(), Vector2(-100, 0)) << "line 2, column 0";
    EXPECT_EQ(Cell("5")->anchoredPosition(), Vector2(100, 100));

    refreshed.clear();
    Init(0);
    Platform::Scene::EndOfFrame();
    EXPECT_TRUE(Cells().empty());
    content->SetAnchoredPosition(Vector2(0, 300));
    list->Update();
    list->Focus(3);
    list->Update();
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(refreshed.empty()) << "scrolling binds nothing";
}

TEST_F(CacheListControlTest, AZeroCellSizeBuildsNoCells) {
    tpl->SetSizeDelta({100, 0});  // an endless count of visible lines
    Init(10);
    EXPECT_TRUE(Cells().empty());
    content->SetAnchoredPosition(Vector2(0, 300));
    for (int i = 0; i < 3; ++i) list->Update();
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(CacheListControlTest, FocusClampsItsIndexAndMovesTheLineToTheStart) {
    Init(10);
    list->Focus(-5);
    const Vector2 head = content->anchoredPosition();
    list->Focus(0);
    EXPECT_EQ(content->anchoredPosition(), head);
    EXPECT_EQ(head, Vector2(0, -250));
    list->Focus(3);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 50));
    list->Focus(1000);
    const Vector2 far = content->anchoredPosition();
    list->MoveToTail();
    EXPECT_EQ(content->anchoredPosition(), far);
    EXPECT_EQ(far, Vector2(0, 750)) << "the line after the last";
    EXPECT_TRUE(list->isSliding());
}

TEST_F(CacheListControlTest, ChangingTheLayoutRebuildsAtTheNextUpdate) {
    Init(10);
    list->Update();
    list->cellPerLine = 2;
    EXPECT_EQ(Cells().size(), 7u) << "nothing changes before the update";
    list->Update();
    Platform::Scene::EndOfFrame();
    EXPECT_EQ(Cells().size(), 10u) << "5 lines of 2 fit the view and one more";
    EXPECT_EQ(Cell("1")->anchoredPosition(), Vector2(50, 200));

    list->horizontal = true;
    list->Update();
    EXPECT_FALSE(list->vertical);
    EXPECT_EQ(content->sizeDelta(), Vector2(500, 500)) << "5 lines of 100 across";

    list->cellPerLine = 0;
    list->Update();
    Platform::Scene::EndOfFrame();
    EXPECT_TRUE(Cells().empty()) << "no cells per line shows nothing";
    list->Focus(4);
    list->Update();
    EXPECT_TRUE(Cells().empty());
}

TEST_F(CacheListControlTest, SlidingGoesOnForThreeSecondsAfterADrag) {
    Platform::EngineLoopOptions o;
    o.frameDelta = 0.01f;
    Platform::EngineLoop loop(o);
    Init(50);
    // 400 frames of 0.01 s make 4 s, long enough for any sliding left from Init to end.
    for (int i = 0; i < 400; ++i) loop.RunFrame();
    ASSERT_FALSE(list->isSliding());
    Platform::PointerEventData drag;
    list->OnDrag(drag);
    EXPECT_TRUE(list->isSliding());
    // The checks fall at 2.9 s and 3.1 s. Ten frames of margin on each side keep float rounding in
    // the summed time from deciding the result.
    for (int i = 0; i < 290; ++i) loop.RunFrame();
    EXPECT_TRUE(list->isSliding()) << "still sliding at 2.9 s although the content never moved";
    for (int i = 0; i < 20; ++i) loop.RunFrame();
    EXPECT_FALSE(list->isSliding());
}

TEST_F(CacheListControlTest, ADestroyedBoundCellIsLoggedAndReplaced) {
    Init(50);
    list->Update();
    Platform::Object::DestroyImmediate(Cell("0")->gameObject());
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(0, 200));
    list->Update();
    EXPECT_TRUE(log().Contains("Error, items contained in hashtable is null:index=0"));
    EXPECT_NE(Cell("7"), nullptr);
    EXPECT_NE(Cell("8"), nullptr);
}

}  // namespace
