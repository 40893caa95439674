/*
 * Drives tweens in two ways: by frames of an engine loop with a fixed step, where delay, duration
 * and style decide the factor, or by calling Sample directly with a chosen factor. A Begin with no
 * duration applies its end value before it returns, which several tests use to skip the loop.
 * Switches and triggers are reached through UI events or the end of a tween, and act by enabling
 * and disabling the tweens of a group. The script test registers the Tween module before it binds
 * the Lua state, and the template test registers the tween codecs before it saves or reads
 * anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lua/LuaBinder.h"
#include "platform/EngineLoop.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/lua/LuaState.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "presentation/lua/PresentationLua.h"
#include "presentation/tween/TweenCodecs.h"
#include "presentation/tween/TweenSwitches.h"
#include "presentation/tween/Tweens.h"
#include "testsupport/EngineTest.h"

using namespace Tween;
using Platform::GameObject;
using Platform::Vector3;

namespace {

// A tween that records what it was given.
class Probe : public TweenBase {
public:
    void OnUpdate(float factor, bool isFinished) override {
        last = factor;
        // Counts the updates flagged as finished, so a test can tell that the end was delivered
        // exactly once.
        if (isFinished) ++finishedSamples;
    }
    // Starts at -1, outside the factors 0 to 1, so a probe that was never updated can be told
    // apart.
    float last = -1;
    int finishedSamples = 0;
};

class TweenTest : public TestSupport::EngineTest {
protected:
    // Each RunFrame moves time on by `delta`. The tests use 0.25, which a float holds exactly, so
    // their factors can be compared with == and not only nearly.
    std::unique_ptr<Platform::EngineLoop> Loop(float delta) {
        Platform::EngineLoopOptions o;
        o.frameDelta = delta;
        return std::make_unique<Platform::EngineLoop>(o);
    }
};

TEST_F(TweenTest, EasingCurves) {
    struct Case {
        Method method;
        bool steeper;
        float at, expected;
    };
    // The values can be worked out by hand: EaseIn at 0.5 is 1 - sin(45°) = 0.29289, and its
    // steeper form is that squared, 0.08579. EaseInOut at 0.25 is 0.25 - 1/(2π) = 0.09085. The
    // last two cases show that a factor outside 0 to 1 is clamped: 2 gives 1 and -1 gives 0.
    const Case cases[] = {
        {Method::Linear, false, 0.3f, 0.3f},          {Method::EaseIn, false, 0.5f, 0.29289f},
        {Method::EaseIn, true, 0.5f, 0.08579f},       {Method::EaseOut, false, 0.5f, 0.70711f},
        {Method::EaseOut, true, 0.5f, 0.91421f},      {Method::EaseInOut, false, 0.25f, 0.09085f},
        {Method::EaseInOut, true, 0.25f, 0.01651f},   {Method::BounceIn, false, 0.3f, 0.68117f},
        {Method::BounceOut, false, 0.3f, 0.06937f},   {Method::Linear, false, 2.0f, 1.0f},
        {Method::EaseIn, false, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(c.method, c.at, c.steeper), c.expected, 1e-4f) << static_cast<int>(c.method) << " at " << c.at;
    // Runs through the six methods by number. Whatever its shape, a curve has to start at 0 and
    // end at 1, or a tween would miss its from or to value.
    for (int m = 0; m <= 5; ++m)
        for (bool steeper : {false, true}) {
            EXPECT_NEAR(Ease(static_cast<Method>(m), 0, steeper), 0, 1e-5f) << m;
            EXPECT_NEAR(Ease(static_cast<Method>(m), 1, steeper), 1, 1e-5f) << m;
        }
}

TEST_F(TweenTest, OnceWaitsOutTheDelayMovesByTimeAndFinishesOnce) {
    auto loop = Loop(0.25f);
    GameObject* go = GameObject::Create("panel");
    // A duration of 1 s after a delay of 0.5 s. At 0.25 s a frame, frames 1 and 2 are the delay,
    // frame 3 gives 0.25 and frame 6, at 1.5 s, gives 1.
    auto* t = TweenBase::Begin<Probe>(go, 1, 0.5f);
    int finished = 0;
    t->AddOnFinished([&] { ++finished; });
    std::vector<float> factors;
    // Eight frames run two past the end, to show that neither the callback nor the finished update
    // comes again.
    for (int frame = 1; frame <= 8; ++frame) {
        loop->RunFrame();
        factors.push_back(t->tweenFactor());
        // Frame 5 ends at 1.25 s with the factor at 0.75, the last frame before the end.
        if (frame == 5) {
            EXPECT_EQ(finished, 0);
        }
    }
    EXPECT_EQ(factors, (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1})) << "0 until 0.5 s, 0.5 at 1 s";
    EXPECT_EQ(finished, 1) << "finished at 1.5 s, once";
    EXPECT_EQ(t->finishedSamples, 1);
    // A tween that plays once disables itself at its end, which is how other tests here see that
    // one is over.
    EXPECT_FALSE(t->enabled());
    EXPECT_FLOAT_EQ(t->last, 1);
}

TEST_F(TweenTest, LoopWrapsAndPingPongTurnsAtEachEnd) {
    auto loop = Loop(0.25f);
    auto* ping = TweenBase::Begin<Probe>(GameObject::Create("ping"), 1, 0.5f);
    // The style is set after Begin; no frame has run yet, so it holds from the first step.
    ping->style = Style::PingPong;
    auto* wrap = TweenBase::Begin<Probe>(GameObject::Create("wrap"), 1, 0);
    wrap->style = Style::Loop;
    int finished = 0;
    ping->AddOnFinished([&] { ++finished; });
    std::vector<float> pings, wraps;
    for (int frame = 1; frame <= 12; ++frame) {
        loop->RunFrame();
        pings.push_back(ping->tweenFactor());
        wraps.push_back(wrap->tweenFactor());
    }
    // The delay applies once, at the start. The factor reaches 1 on frame 6 and turns there,
    // reaches 0 on frame 10 and turns again, with neither end shown twice.
    EXPECT_EQ(pings, (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}))
        << "back at 0 at 2.5 s";
    // Without a delay the fourth frame would reach 1, which wraps to 0, so a looping tween does
    // not show 1 here.
    EXPECT_EQ(wraps, (std::vector<float>{0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0}));
    // A repeating tween has no end: the callback does not run and the tween stays enabled, even
    // after a full way there and back.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(ping->enabled());
}

TEST_F(TweenTest, ActiveDestroyAndZeroDurationBegins) {
    GameObject* go = GameObject::Create("box");
    auto* active = TweenActive::Begin(go, 0, false);
    EXPECT_FALSE(go->activeSelf()) << "deactivated at once";
    EXPECT_FALSE(active->enabled());

    GameObject* doomed = GameObject::Create("doomed");
    // A handle, because the object is destroyed within the test and the plain pointer cannot be
    // asked about that afterwards.
    Platform::GameObjectHandle handle(doomed);
    auto* destroy = TweenDestroy::Begin(doomed, 0, true);
    EXPECT_TRUE(doomed->isDestroying()) << "the destroy is asked for inside Begin";
    // The value already reads false while the object is only marked for destruction and its
    // component can still be reached.
    EXPECT_FALSE(destroy->value());
    // Carries out the pending destroy without running a whole frame.
    Platform::Scene::EndOfFrame();
    EXPECT_FALSE(handle) << "gone at the end of that frame";

    // With a duration the active flag switches at the end only.
    GameObject* shown = GameObject::Create("shown");
    shown->SetActive(false);
    GameObject* holder = GameObject::Create("holder");
    // The tween sits on one object and acts on another, through `target`, which is set after
    // Begin.
    auto* later = TweenBase::Begin<TweenActive>(holder, 1);
    later->target = shown;
    later->from = false;
    later->to = true;
    later->Sample(0.5f, false);
    EXPECT_FALSE(shown->activeSelf());
    // Reaching factor 1 is enough to switch the flag; isFinished is false here.
    later->Sample(1, false);
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(TweenTest, NumberFillAndAxisPositionTweens) {
    GameObject* go = GameObject::Create("label");
    auto* text = go->AddComponent<Platform::Text>();
    text->SetText("abc");
    auto* number = TweenNumberText::Begin(go, 1, 10);
    EXPECT_EQ(number->from, 0) << "a text that is no number reads 0";
    // 0.99 of the way from 0 to 10 is 9.9, shown as 9: the fraction is dropped, not rounded, so
    // the end value appears only at the end.
    number->Sample(0.99f, false);
    EXPECT_EQ(text->text(), "9");
    // Spaces around the number and a minus sign are accepted when the text is read.
    text->SetText(" -42 ");
    EXPECT_EQ(number->value(), -42);

    auto* image = go->AddComponent<Platform::Image>();
    image->SetFillAmount(0.2f);
    // Begin takes the image's present fill, 0.2, as the start before it moves the image to 0.8.
    auto* fill = TweenFillAmount::Begin(go, 0, 0.8f);
    EXPECT_FLOAT_EQ(fill->from, 0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f) << "no duration: at the end at once";

    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetLocalPosition(Vector3(5, 5, 7));
    auto* axis = TweenAxisPosition::Begin(mover, 1, Vector3(10, 20, 99));
    // The start is the object's present local position. The 99 is there to show that z of the
    // target is ignored.
    EXPECT_EQ(axis->from, Vector3(5, 5, 7));
    // Both keys have the value 1, so this curve puts x at its target for any factor between them.
    axis->animationCurveX = std::make_shared<Platform::AnimationCurve>(
        std::vector<Platform::Keyframe>{Platform::Keyframe(0, 1), Platform::Keyframe(1, 1)});
    axis->Sample(0.5f, false);
    // At 0.5, x is 10 by its constant curve, y is 5 + 15 * 0.5 = 12.5, and z is still the 7 it
    // started with.
    EXPECT_EQ(mover->transform()->localPosition(), Vector3(10, 12.5f, 7)) << "x on its own curve, y on the default, z kept";
    axis->animationCurveY = nullptr;
    axis->method = Method::EaseIn;
    // With no curve for y, the method decides: EaseIn gives 0.29289 at 0.5, so y is 5 + 15 *
    // 0.29289, about 9.39.
    axis->Sample(0.5f, false);
    EXPECT_NEAR(mover->transform()->localPosition().y, 5 + 15 * 0.29289f, 1e-3f) << "no curve: the eased factor";
    EXPECT_EQ(mover->transform()->localPosition().z, 7);

    // TweenCurrentPosition.Begin starts the plain position tween.
    auto* plain = TweenCurrentPosition::Begin(mover, 0, Vector3(1, 2, 3));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(mover->GetComponent<TweenCurrentPosition>(), nullptr);
    EXPECT_EQ(mover->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenTest, AReusedPositionTweenKeepsItsSpaceUnlessToldAnother) {
    GameObject* parent = GameObject::Create("parent");
    // The parent is moved to x = 100 so that world and local positions differ: world x 5 is local
    // x -95 under it.
    parent->transform()->SetPosition(Vector3(100, 0, 0));
    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetParent(parent->transform(), false);
    auto* world = TweenCurrentPosition::Begin(mover, 0, Vector3(5, 0, 0), true);
    EXPECT_EQ(mover->transform()->position(), Vector3(5, 0, 0));
    // Leaves out the space argument. The reused tween keeps worldSpace from the first Begin;
    // falling back to local would put the object at world x 107.
    auto* again = TweenCurrentPosition::Begin(mover, 0, Vector3(7, 0, 0));
    EXPECT_EQ(again, world) << "the tween on the object is reused";
    EXPECT_TRUE(again->worldSpace);
    EXPECT_EQ(mover->transform()->position(), Vector3(7, 0, 0));
    // An explicit false does change the space of the reused tween, so the 1 is now a local
    // position.
    TweenCurrentPosition::Begin(mover, 0, Vector3(1, 0, 0), false);
    EXPECT_EQ(mover->transform()->localPosition(), Vector3(1, 0, 0));

    auto* axis = TweenAxisPosition::Begin(mover, 0, Vector3(9, 0, 0), true);
    EXPECT_EQ(mover->transform()->position(), Vector3(9, 0, 0));
    // The same rule for the axis tween: with no space given it stays in world space, and x becomes
    // 3 in the world.
    TweenAxisPosition::Begin(mover, 0, Vector3(3, 0, 0));
    EXPECT_TRUE(axis->worldSpace);
    EXPECT_EQ(mover->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, AScriptsReusedWorldSpaceTweenStaysInWorldSpace) {
    Client::LuaBinder::ResetForTests();
    // Registers the Tween module alone, which is all this script needs. It has to come before
    // Bind, which gives the state its modules.
    Client::LuaBinder::AddRegistration(Client::LuaBinder::Step::Modules, "Tween", &Client::RegisterTweenLua, "presentation.tween");
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(100, 0, 0));
    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetParent(parent->transform(), false);
    state->Set("mover", mover);
    // Repeats the reuse case through the script functions, where a left-out argument must also
    // reach Begin as "not given" and not as false. `again == t` holds only if both calls return
    // the same component.
    EXPECT_TRUE(state->DoString<bool>("local V = Platform.Vector3\n"
                                      "local t = Tween.TweenCurrentPosition.Begin(mover, 0, V.New(5, 0, 0), true)\n"
                                      "local again = Tween.TweenCurrentPosition.Begin(mover, 0, V.New(7, 0, 0))\n"
                                      "local axis = Tween.TweenAxisPosition.Begin(mover, 0, V.New(9, 0, 0), true)\n"
                                      "Tween.TweenAxisPosition.Begin(mover, 0, V.New(3, 0, 0))\n"
                                      "return again == t and again.worldSpace and axis.worldSpace"));
    // The last Begin was the axis tween's second one, so the world x is its 3, not 103.
    EXPECT_EQ(mover->transform()->position(), Vector3(3, 0, 0));
    state.reset();
    Client::LuaBinder::ResetForTests();
}

TEST_F(TweenTest, SwitchesPlayAndStopGroupsOnTheirEvents) {
    auto loop = Loop(0.25f);
    GameObject* button = GameObject::Create("button");
    auto* a = button->AddComponent<Probe>();
    a->tweenGroup = 1;
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(button->transform(), false);
    auto* b = child->AddComponent<Probe>();
    b->tweenGroup = 1;
    // Inactive on purpose: the group has to be gathered from inactive children as well.
    child->SetActive(false);
    auto* other = button->AddComponent<Probe>();
    other->tweenGroup = 2;
    // Disabled first, so that an enabled probe later means that a switch played it.
    for (Probe* p : {a, b, other}) p->SetEnabled(false);

    auto* stopper = button->AddComponent<GroupSwitcher>();
    stopper->GroupID = 1;
    stopper->Trigger = TriggerEvent::PointerClick;
    // With IsTrigger false an event stops the group. `player` leaves it at its default, which
    // plays.
    stopper->IsTrigger = false;
    auto* player = button->AddComponent<GroupSwitcher>();
    player->GroupID = 1;
    player->Trigger = TriggerEvent::PointerDown;

    Platform::PointerEventData e;
    Platform::EventSystem::Execute(button, Platform::EventTriggerType::PointerDown, e);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled()) << "inactive children's tweens belong to the group";
    EXPECT_FALSE(other->enabled());
    // Only the stopper listens for clicks. It has no tweens gathered yet, so the ones `player`
    // started go on.
    Platform::EventSystem::Execute(button, Platform::EventTriggerType::PointerClick, e);
    EXPECT_TRUE(a->enabled()) << "a switch that never played has no tweens to stop";
    // Called directly, this does not stop the running tweens, but afterwards the stopper has its
    // group, and the same click as before now stops it.
    stopper->TriggerEvent();
    EXPECT_TRUE(a->enabled());
    Platform::EventSystem::Execute(button, Platform::EventTriggerType::PointerClick, e);
    EXPECT_FALSE(a->enabled()) << "a stopping switch stops its group on a click";
    EXPECT_FALSE(b->enabled());

    // A transfer whose trigger is Start never fires; one on click passes the click on.
    GameObject* relay = GameObject::Create("relay");
    auto* never = relay->AddComponent<EventTransfer>();
    never->Trigger = TriggerEvent::Start;
    never->IUIEventHandlers = {player};
    // A frame and then switching the object off and on give a Start trigger its chances to fire; a
    // click, which is not its trigger, is tried as well.
    loop->RunFrame();
    relay->SetActive(false);
    relay->SetActive(true);
    Platform::EventSystem::Execute(relay, Platform::EventTriggerType::PointerClick, e);
    EXPECT_FALSE(a->enabled());
    // Trigger may be changed on a live component and is read when the event comes. The click is
    // passed on to `player`, which plays although its own trigger is PointerDown.
    never->Trigger = TriggerEvent::PointerClick;
    Platform::EventSystem::Execute(relay, Platform::EventTriggerType::PointerClick, e);
    EXPECT_TRUE(a->enabled());
}

TEST_F(TweenTest, AFinishTriggerStartsItsGroupWhenItsTweenEnds) {
    auto loop = Loop(0.25f);
    GameObject* go = GameObject::Create("step");
    // Half a second without delay: at 0.25 s a frame it is halfway after the first frame and ends
    // on the second.
    auto* first = TweenBase::Begin<Probe>(go, 0.5f, 0);
    first->tweenGroup = 0;
    GameObject* next = GameObject::Create("next");
    next->transform()->SetParent(go->transform(), false);
    auto* second = next->AddComponent<Probe>();
    second->tweenGroup = 3;
    second->SetEnabled(false);
    // Its Trigger is left alone, since here the end of a tween sets it off and not a UI event.
    auto* group = go->AddComponent<GroupSwitcher>();
    group->GroupID = 3;
    go->AddComponent<TweenFinishTrigger>();
    int forwardDone = 0;
    loop->RunFrame();
    // The one subscriber is the finish trigger, which has attached itself to the tween by the end
    // of the first frame.
    EXPECT_EQ(first->onFinishedCount(), 1u);
    EXPECT_FALSE(second->enabled());
    loop->RunFrame();
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled()) << "the end of the first tween started the group";
    (void)forwardDone;
}

TEST_F(TweenTest, TextExTellsItsHandlersOfChangesBeforeTheyHappen) {
    // Both a component and a handler, so TextEx can find it on the object by its interface, even
    // though it is added after the text.
    struct Listener : Platform::Component, ITextChangeHandler {
        std::vector<std::string> seen;
        void OnTextChange(TriggerEvent trigger) override {
            EXPECT_EQ(trigger, TriggerEvent::TextChange);
            // Reads the text inside the call, which shows what the label still held at that
            // moment: the old text.
            seen.push_back(GetComponent<TextEx>()->text());
        }
    };
    GameObject* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextEx>();
    auto* listener = go->AddComponent<Listener>();
    text->SetText("a");
    text->SetText("a");
    // Set through the base class, to show that code which knows only Text still causes the notice.
    Platform::Text* asText = text;
    asText->SetText("b");
    // The three calls give two notices: the first "a" sees an empty text, the second "a" changes
    // nothing and gives none, and "b" sees "a".
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"", "a"})) << "told before each change, not for the same text";
    EXPECT_EQ(text->text(), "b");
}

// Curves go into templates with their keys and wrap modes, so a tween built from a template
// moves as the one it was saved from.
TEST_F(TweenTest, TemplatesKeepTheTweensCurves) {
    RegisterTweenCodecs();
    using Platform::AnimationCurve;
    using Platform::Keyframe;
    GameObject* src = GameObject::Create("mover");
    auto* axis = src->AddComponent<TweenAxisPosition>();
    axis->to = Vector3(10, 20, 0);
    // The middle key gives weights of 0.2 and 0.6, unlike its neighbours, so the weights and the
    // weighted mode have to survive the round trip too.
    auto x = std::make_shared<AnimationCurve>(
        std::vector<Keyframe>{Keyframe(0, 0, 0, 2), Keyframe(0.5f, 1, 0, 0, 0.2f, 0.6f), Keyframe(1, 0.25f, -1, 0)});
    // Matters only past the last key, at time 1; the sample at 1.4 below is there for it.
    x->SetPostWrapMode(Platform::WrapMode::PingPong);
    axis->animationCurveX = x;
    // An explicit null has to be saved as such. If it were left out, reading would fill in the
    // default curve, as the plain template at the end shows.
    axis->animationCurveY = nullptr;
    auto* fill = src->AddComponent<TweenFillAmount>();
    fill->animationCurve = std::make_shared<AnimationCurve>(AnimationCurve::Constant(0, 1, 0.75f));

    std::string error;
    GameObject* copy = Platform::TemplateCodec::FromJson(Platform::TemplateCodec::ToJson(*src), {}, error);
    ASSERT_NE(copy, nullptr) << error;
    auto* axis2 = copy->GetComponent<TweenAxisPosition>();
    ASSERT_NE(axis2, nullptr);
    ASSERT_NE(axis2->animationCurveX, nullptr);
    EXPECT_EQ(axis2->animationCurveY, nullptr) << "a tween without a curve stays without";
    ASSERT_EQ(axis2->animationCurveX->length(), 3);
    const Keyframe& weighted = (*axis2->animationCurveX)[1];
    EXPECT_EQ(weighted.weightedMode, Platform::WeightedMode::Both);
    EXPECT_FLOAT_EQ(weighted.inWeight, 0.2f);
    EXPECT_FLOAT_EQ(weighted.outWeight, 0.6f);
    EXPECT_EQ(axis2->animationCurveX->postWrapMode(), Platform::WrapMode::PingPong);
    // The times fall on both sides of the weighted key at 0.5 and exactly on it, and the last one
    // lies past the end.
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f, 1.4f}) EXPECT_FLOAT_EQ(axis2->animationCurveX->Evaluate(t), x->Evaluate(t)) << t;
    ASSERT_NE(axis2->animationCurve, nullptr);
    // animationCurve was not set on the source, so the copy must still behave like the default
    // curve.
    EXPECT_FLOAT_EQ(axis2->animationCurve->Evaluate(0.5f), DefaultCurve()->Evaluate(0.5f));
    auto* fill2 = copy->GetComponent<TweenFillAmount>();
    ASSERT_NE(fill2, nullptr);
    ASSERT_NE(fill2->animationCurve, nullptr);
    EXPECT_FLOAT_EQ(fill2->animationCurve->Evaluate(0.2f), 0.75f);
    // Both tweens are sampled at the same factor, so equal positions show that curves and target
    // together came through the template.
    axis2->Sample(0.3f, false);
    axis->Sample(0.3f, false);
    EXPECT_EQ(copy->transform()->localPosition(), src->transform()->localPosition());

    // A template that names no curves gives the tweens their default ones.
    GameObject* plain = Platform::TemplateCodec::FromText(
        R"({"components": [{"type": "TweenAxisPosition", "duration": 2}]})", {}, error);
    ASSERT_NE(plain, nullptr) << error;
    auto* defaults = plain->GetComponent<TweenAxisPosition>();
    ASSERT_NE(defaults->animationCurveX, nullptr);
    EXPECT_FLOAT_EQ(defaults->animationCurveX->Evaluate(0.25f), DefaultCurve()->Evaluate(0.25f));

    struct Bad {
        const char* json;
        const char* says;
    };
    // In order: a curve that is no object, a key without a value, a wrap mode name that is not
    // known, and a weighted mode out of range. The second column is a part of the error that leads
    // to the faulty field.
    const Bad bad[] = {
        {R"({"components": [{"type": "TweenFillAmount", "animationCurve": 3}]})", "animationCurve"},
        {R"({"components": [{"type": "TweenFillAmount", "animationCurve": {"keys": [{"time": 0}]}}]})", "time and a value"},
        {R"({"components": [{"type": "TweenAxisPosition", "animationCurveY": {"keys": [], "postWrapMode": "Bounce"}}]})", "animationCurveY"},
        {R"({"components": [{"type": "TweenFillAmount", "animationCurve": {"keys": [{"time": 0, "value": 1, "weightedMode": 7}]}}]})", "weightedMode"},
    };
    for (const Bad& b : bad) {
        // One bad curve refuses the whole template: the result is null and the reason is in
        // `error`, with no half-built object returned.
        EXPECT_EQ(Platform::TemplateCodec::FromText(b.json, {}, error), nullptr) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

}  // namespace
