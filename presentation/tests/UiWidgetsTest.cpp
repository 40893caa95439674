/*
 * Exercises the UI wrappers and components against the test engine: sprites and textures loaded
 * into images, sounds posted from UI triggers, visibility hooks, sorting orders, billboards, safe
 * areas, toggles and event listeners. The image tests share a fixture that puts small bundles and
 * one inactive image in place; a load is requested first and its result checked after some frames
 * have run. The component tests build their own objects and drive them by activation, clicks or
 * direct calls to Start and Update. Several of them change static state, such as the screen size,
 * the safe area callback and the audio engine, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ResourceFixture.h"
#include "client/Game.h"
#include "platform/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/ui/UIControl.h"
#include "presentation/ui/UIImage.h"
#include "presentation/ui/UIPlaySound.h"
#include "presentation/ui/UIWidgets.h"
#include "testsupport/LogCapture.h"
#include "UiTestLog.h"

using namespace VantorEngine;
using Client::UI::UIImage;
using Client::UI::UIImageExtension;
using Client::UI::UIRawImage;
using Client::UI::UIRawImageExtension;
using Platform::AssetKind;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// The resource layer's install with two atlases and a picture.
class UIImageTest : public ResourceFixture::ResourceLayerTest {
protected:
    void PutMoreBundles() override {
        using ResourceFixture::Bundle;
        // Both icons name the one texture in their JSON, so that texture has to sit in the same
        // bundle under exactly this name.
        Put("atlas/common.ab", Bundle({{"tex-Common-1024x1024", AssetKind::Texture2D, R"({"width":4,"height":4})"},
                                       {"icon_a", AssetKind::Sprite, R"({"texture":"tex-Common-1024x1024"})"},
                                       {"icon_b", AssetKind::Sprite, R"({"texture":"tex-Common-1024x1024"})"}}));
        Put("ui/photo.ab", Bundle({{"photo", AssetKind::Texture2D, R"({"width":2,"height":2})"}}));
    }
    // The base SetUp has to run first, as the object is created in the engine it prepares. The
    // object is left inactive so that a test can see the wrapper's constructor activate it.
    void SetUp() override {
        ResourceLayerTest::SetUp();
        image = GameObject::Create("icon")->AddComponent<Platform::Image>();
        image->gameObject()->SetActive(false);
    }
    // An image showing a texture of that name.
    void Shows(const std::string& textureName) {
        // Builds a fresh sprite each time and names only its texture, since the texture's name is
        // what the atlas lookup reads. The sprite itself gets no name, so a later check for icon_a
        // can pass only once a loaded sprite has replaced this one.
        auto texture = std::make_shared<Platform::Texture2D>();
        texture->SetName(textureName);
        image->sprite = std::make_shared<Platform::Sprite>();
        image->sprite->texture = texture;
    }
    // A requested load is finished by running frames, so a test calls this between a Load and the
    // checks on its result.
    void Frames(int n = 5) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Platform::Image* image = nullptr;
};

TEST_F(UIImageTest, LoadShowsTheSpriteOfThePathAndEnablesTheImage) {
    UIImage ui(image);
    EXPECT_TRUE(image->gameObject()->activeSelf()) << "the wrapper activates the image's object";
    ui.Load("atlas/common.ab/icon_a");
    Frames();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name(), "icon_a");
    EXPECT_TRUE(ui.Enabled());
    ASSERT_TRUE(ui.GetResourceItem());

    // With the atlas held, another name comes straight from its bundle.
    ui.SetSpriteName("icon_b");
    // No frames run between the call and this check: with the atlas already held, the new sprite
    // has to be there when SetSpriteName returns.
    EXPECT_EQ(image->sprite->name(), "icon_b");
    EXPECT_EQ(ui.SpriteName(), "icon_b");

    ui.Clear();
    EXPECT_FALSE(image->sprite);
    EXPECT_FALSE(ui.Enabled());
    EXPECT_EQ(ui.SpriteLocalPath(), "");
    EXPECT_EQ(ui.SpriteName(), "icon_b") << "the name is kept";
}

TEST_F(UIImageTest, ASpriteNameFindsItsAtlasFromTheTextureShown) {
    struct Case {
        const char* texture;
        const char* requested;  // "" when nothing is requested
        const char* error;      // "" when nothing is logged
    };
    // The atlas is the part between the first two dashes, without a group suffix: "tex-Main (Group
    // 0)-1024x1024" gives Main and so atlas/Main.ab/icon_a. With a single dash, as in "tex_x-1",
    // there is no middle part and an error is logged. In "x--y" the middle part is empty, which
    // requests nothing and logs nothing.
    const Case cases[] = {
        {"tex-Common-1024x1024", "atlas/Common.ab/icon_a", ""},
        {"tex-Main (Group 0)-1024x1024", "atlas/Main.ab/icon_a", ""},
        {"tex_x-1", "", "Parse atlas name  tex_x-1 error!"},
        {"x--y", "", ""},
    };
    for (const Case& c : cases) {
        // A new capture and a new wrapper for each case keep one case's messages and path out of
        // the next. No frames run in this loop, so the checks see the state right after the
        // request.
        TestSupport::LogCapture log;
        UIImage ui(image);
        Shows(c.texture);
        image->SetEnabled(true);
        ui.SetSpriteName("icon_a");
        EXPECT_EQ(ui.SpriteLocalPath(), c.requested) << c.texture;
        // The name is taken over only when an atlas path was found; a texture name that yields
        // none leaves it empty.
        EXPECT_EQ(ui.SpriteName(), *c.requested ? "icon_a" : "") << c.texture;
        EXPECT_TRUE(image->enabled()) << "the image is not disabled while the atlas loads";
        if (*c.error) EXPECT_EQ(Hits(log, c.error), 1) << c.texture;
        else EXPECT_TRUE(log.Messages(Platform::LogType::Error).empty()) << c.texture;
    }
    // The mapped atlas arrives and shows the sprite.
    UIImage ui(image);
    // This name maps to atlas/common.ab, which the fixture has put, so here the load can run to
    // its end.
    Shows("tex-common-1");
    ui.SetSpriteName("icon_a");
    Frames();
    EXPECT_EQ(image->sprite->name(), "icon_a");
}

TEST_F(UIImageTest, AnOlderLoadArrivingLateDoesNotReplaceTheNewerOne) {
    UIImage ui(image);
    // Both loads are requested before any frame runs, so the first is still pending when the
    // second replaces it. The shown sprite and the held resource item must both belong to the
    // second.
    ui.Load("atlas/common.ab/icon_a");
    ui.Load("atlas/common.ab/icon_b");
    Frames();
    EXPECT_EQ(image->sprite->name(), "icon_b");
    EXPECT_EQ(ui.GetResourceItem()->sprite()->name(), "icon_b");
}

TEST_F(UIImageTest, RawImagesShowTheirTextureAndCallTheHandlerEitherWay) {
    auto* raw = GameObject::Create("photo")->AddComponent<Platform::RawImage>();
    UIRawImage ui(raw);
    std::vector<bool> calls;
    // The handler records whether a texture had been set by the time it ran, so the order of
    // setting and calling is tested too.
    ui.Load("ui/photo.ab/photo", [&](Platform::RawImage* r) { calls.push_back(r->texture != nullptr); });
    Frames();
    EXPECT_TRUE(ui.Enabled());
    EXPECT_EQ(raw->texture->name(), "photo");
    // This handler records the enabled flag instead, which is already off when the handler runs
    // for an asset of the wrong kind. The two handlers together give {true, false}, one call per
    // load.
    ui.Load("notes.ab/readme", [&](Platform::RawImage* r) { calls.push_back(r->enabled()); });
    Frames();
    EXPECT_EQ(calls, (std::vector<bool>{true, false})) << "a text is no texture: handler called, component disabled";
    ui.Clear();
    EXPECT_FALSE(raw->texture);
}

TEST_F(UIImageTest, MissingWrappersAndEmptyPathsAreReported) {
    TestSupport::LogCapture log;
    UIImage noImage(nullptr);
    UIRawImage noRaw(nullptr);
    // The three calls on the wrapper without an image add no message of their own: the constructor
    // has already reported the null, and the expected list holds nothing for them.
    noImage.Load("atlas/common.ab/icon_a");
    noImage.SetEnabled(true);
    EXPECT_FALSE(noImage.Enabled());
    UIImage ui(image);
    UIRawImage rawUi(GameObject::Create("raw")->AddComponent<Platform::RawImage>());
    ui.Load("");
    rawUi.Load("", nullptr);
    UIImageExtension::DisposeEx(nullptr);
    UIImageExtension::LoadEx(nullptr, "a");
    // The extension stops at the empty path with its own message and does not go on to Load, which
    // would add a second one and shift the list below.
    UIImageExtension::LoadEx(&ui, "");
    UIImageExtension::ClearEx(nullptr);
    UIRawImageExtension::DisposeEx(nullptr);
    UIRawImageExtension::LoadEx(nullptr, "a");
    UIRawImageExtension::LoadEx(&rawUi, "");
    UIRawImageExtension::ClearEx(nullptr);
    // One text per reporting call, in call order: two constructors, two empty loads, then four
    // extension calls for each wrapper, twelve in all. Moving a call above means moving its entry
    // here.
    const std::vector<std::string> expected = {
        "[UIImage.New] Param image is null.",
        "[UIRawImage.New] Param rawImage is null.",
        "[UIImage.Load]路径为空，请确保输入正确的图片路径.",
        "[UIRawImage.Load]路径为空，请确保输入正确的图片路径.",
        "[UIImageExtension.DisposeEx]Param uiImage is null.",
        "[UIImageExtension.LoadEx]Param uiImage is null.",
        "[UIImageExtension.LoadEx]Param atlasLocalPath or spriteName is null or empty.",
        "[UIImageExtension.ClearEx]Param uiImage is null.",
        "[UIRawImageExtension.DisposeEx]Param uiRawImage is null.",
        "[UIRawImageExtension.LoadEx]Param uiRawImage is null.",
        "[UIRawImageExtension.LoadEx]Param localPath is null or empty.",
        "[UIRawImageExtension.ClearEx]Param uiRawImage is null.",
    };
    const auto messages = log.Messages();
    // An assertion rather than an expectation, because the loop and the fixed index 2 below read
    // the messages by position and need the full count.
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(messages[i].find(expected[i]), std::string::npos) << messages[i];
    EXPECT_NE(messages[2].find("<color=#00ff00ff>[[[ERROR]]]</color>"), std::string::npos) << "a designer error";
    EXPECT_FALSE(ui.GetResourceItem());
}

// Adds nothing to the engine fixture, so each test below creates the objects it needs.
class UiComponentTest : public TestSupport::EngineTest {};

TEST_F(UiComponentTest, UIPlaySoundPostsThroughTheGamesHookOnItsTrigger) {
    using namespace Platform::Sound;
    // The URL and audio state is static and outlives a test, so it is reset before it is
    // initialised.
    LoadResourceUrlUtils::ResetForTests();
    LoadResourceUrlUtils::InitBaseUrl();
    AudioEngine::ResetForTests();
    AudioEngine::Init();
    // Finds a game step by name and runs it alone. The comma operator drops the result of run and
    // returns true; an unknown name returns false, so a renamed step fails the assertion at the
    // call.
    auto step = [](const std::vector<Client::Game::Step>& steps, const std::string& name) {
        for (const auto& s : steps)
            if (name == s.name) return s.run(Client::Game::Instance(), 0), true;
        return false;
    };
    ASSERT_TRUE(step(Client::Game::InitSteps(), "UIPlaySound.Subscribe"));
    // Reads the recorded calls anew each time. The prefix limits the count to events whose names
    // start with ui_, so other posts do not disturb it.
    auto posts = [] { return HeadlessSoundEngine::Instance().CallsStartingWith("PostEvent name=ui_"); };
    const std::string on2D = "object=" + std::to_string(AudioEngine::SoundObjectId(AudioEngine::Audio2DObject()));

    // The button needs a canvas above it and an image on it to be hit by a click. It keeps its
    // default placement, and the clicks go to 960, 540, the middle of a 1920 by 1080 screen.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    GameObject* go = GameObject::Create("button");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<Platform::RectTransform>();
    go->AddComponent<Platform::Image>();
    auto* sound = go->AddComponent<UIPlaySound>();
    sound->Event = "ui_click";
    Platform::EventSystem::Click({960, 540});
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_NE(posts()[0].find("name=ui_click " + on2D), std::string::npos) << posts()[0];

    sound->Event = "";
    Platform::EventSystem::Click({960, 540});
    EXPECT_EQ(posts().size(), 1u) << "an empty event posts nothing";

    GameObject* panel = GameObject::Create("panel");
    // Inactive before the components are added, so their triggers and events are set by the time
    // the first activation happens.
    panel->SetActive(false);
    auto* onEnable = panel->AddComponent<UIPlaySound>();
    onEnable->trigger = UIPlaySound::Trigger::Enable;
    onEnable->Event = "ui_open";
    auto* onDisable = panel->AddComponent<UIPlaySound>();
    onDisable->trigger = UIPlaySound::Trigger::Disable;
    onDisable->Event = "ui_close";
    panel->SetActive(true);
    panel->SetActive(false);
    // This click must add nothing: the button's event is empty by now and the panel's two
    // components answer to other triggers. The total stays at three: one click, one open and one
    // close.
    Platform::EventSystem::Click({960, 540});
    const auto all = posts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[1].find("ui_open"), std::string::npos);
    EXPECT_NE(all[2].find("ui_close"), std::string::npos);

    // The hook is static and would stay bound after this test, so the release step has to leave it
    // empty.
    ASSERT_TRUE(step(Client::Game::ReleaseSteps(), "UIPlaySound.Unsubscribe"));
    EXPECT_TRUE(UIPlaySound::Play2DSound().Empty());
    AudioEngine::ResetForTests();
}

TEST_F(UiComponentTest, UIControlRunsItsHooksOnlyOnAChange) {
    struct Counting : UIControl {
        using UIControl::UIControl;
        int shows = 0, hides = 0;
        void OnShow() override { ++shows; }
        void OnHide() override { ++hides; }
    };
    GameObject* go = GameObject::Create("panel");
    Counting control(go);
    // A new object is already active, so showing it is no change and neither hook runs. The second
    // of the two hiding calls below is ignored for the same reason.
    control.SetVisible(true);
    EXPECT_EQ(control.shows + control.hides, 0);
    control.SetVisible(false);
    control.SetVisible(false);
    EXPECT_EQ(control.hides, 1);
    EXPECT_FALSE(UIControlExtension::IsVisible(&control));
    control.SetVisible(true);
    EXPECT_EQ(control.shows, 1);
    EXPECT_TRUE(UIControlExtension::IsVisible(&control));
    EXPECT_FALSE(UIControlExtension::IsVisible(nullptr));
    // Nothing is checked after this call; it only has to return when given a null control.
    UIControlExtension::SetVisibleEx(nullptr, true);
    control.Dispose();
    EXPECT_FALSE(control.IsVisible()) << "a disposed control forgets its object";
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(UiComponentTest, UIRenderOrderSortsEveryRendererBelowItInactiveOnesToo) {
    GameObject* root = GameObject::Create("fx");
    auto* own = root->AddComponent<Platform::MeshRenderer>();
    GameObject* child = GameObject::Create("spark");
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<Platform::ParticleSystem>();
    auto* psRenderer = child->AddComponent<Platform::ParticleSystemRenderer>();
    // Deactivated before the order component exists, so the values can reach this renderer only if
    // the search includes inactive children.
    child->SetActive(false);
    auto* order = root->AddComponent<UIRenderOrder>();
    order->SetSortingLayerName("UI");
    order->SetSortingOrder(7);
    for (Platform::Renderer* r : {static_cast<Platform::Renderer*>(own), static_cast<Platform::Renderer*>(psRenderer)}) {
        EXPECT_EQ(r->sortingLayerName, "UI");
        EXPECT_EQ(r->sortingOrder, 7);
    }
    // Reapplied on activation.
    own->sortingOrder = 0;
    // The field was overwritten directly, without the component knowing. Switching the object off
    // and on makes the component write its stored 7 again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(own->sortingOrder, 7);
}

TEST_F(UiComponentTest, ABillboardFacesTheMainCamera) {
    GameObject* board = GameObject::Create("board");
    auto* billboard = board->AddComponent<Billboard>();
    billboard->Start();
    billboard->Update();
    EXPECT_EQ(board->transform()->forward(), Vector3::forward()) << "no main camera: nothing happens";

    auto* camera = GameObject::Create("Main Camera")->AddComponent<Platform::Camera>();
    camera->isMainCamera = true;
    // A yaw of 90 degrees turns the camera's forward from +z to +x. The plain board then faces
    // back along -x and the inverse one along +x. No positions are set, so only the camera's
    // rotation can decide the result.
    camera->transform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* second = GameObject::Create("board2")->AddComponent<Billboard>();
    second->Inverse = true;
    // The first board was started before a camera existed, so it is started again together with
    // the second one.
    for (Billboard* b : {billboard, second}) b->Start();
    billboard->Update();
    second->Update();
    EXPECT_EQ(board->transform()->forward(), Vector3(-1, 0, 0));
    EXPECT_EQ(second->transform()->forward(), Vector3(1, 0, 0));
}

TEST_F(UiComponentTest, ASafeAreaPanelFitsItsRectangle) {
    struct Case {
        int width, height;
        Vector2 min, max;
    };
    // On the 2436 wide screen the anchors leave 132 pixels free on each side: 132 / 2436 is about
    // 0.05419, and 1 - 0.05419 is 0.94581. The 1920 wide screen gets no inset, and the height is
    // used in full on both.
    const Case cases[] = {{2436, 1125, {0.05419f, 0}, {0.94581f, 1}}, {1920, 1080, {0, 0}, {1, 1}}};
    for (const Case& c : cases) {
        Platform::Screen::SetSize(c.width, c.height);
        GameObject* go = GameObject::Create("safe");
        // Kept inactive until the rectangle and the panel are both there, so the fitting on
        // activation finds its rectangle. The target is not set by hand; the panel takes the one
        // on its own object.
        go->SetActive(false);
        auto* rect = go->AddComponent<Platform::RectTransform>();
        auto* panel = go->AddComponent<SafeAreaPanel>();
        go->SetActive(true);
        EXPECT_EQ(panel->target(), rect);
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-5f) << c.width;
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5f);
    }
    // A platform's safe area, given through the callback.
    SafeAreaUtils::delegateGetSafeArea = [](float& x, float& y, float& w, float& h) {
        // The width and height arrive holding the full screen, which the subtractions rely on. The
        // last case above left it at 1920 by 1080, so the result is 1720 by 1040.
        x = 100, y = 0;
        w -= 200;
        h -= 40;
    };
    EXPECT_EQ(SafeAreaUtils::Get(), Platform::Rect(100, 0, 1720, 1040));
    // The callback is static, so it is cleared here to keep it from later tests; without one, Get
    // returns the whole screen.
    SafeAreaUtils::delegateGetSafeArea = nullptr;
    EXPECT_EQ(SafeAreaUtils::Get(), Platform::Rect(0, 0, 1920, 1080));
}

TEST_F(UiComponentTest, AnExtendedToggleSwapsItsTwoGraphics) {
    GameObject* go = GameObject::Create("toggle");
    auto* check = GameObject::Create("check")->AddComponent<Platform::Image>();
    auto* back = GameObject::Create("back")->AddComponent<Platform::Image>();
    auto* toggle = go->AddComponent<UGUI::Extension::ToggleExtendControl>();
    toggle->graphic = check;
    toggle->targetGraphic = back;
    // Called by hand once both graphics are assigned, as no frame runs in this test. Off then
    // shows the target graphic's object and hides the other, and on reverses the two.
    toggle->Start();
    toggle->SetIsOn(false);
    EXPECT_FALSE(check->gameObject()->activeSelf());
    EXPECT_TRUE(back->gameObject()->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(check->gameObject()->activeSelf());
    EXPECT_FALSE(back->gameObject()->activeSelf());
}

TEST_F(UiComponentTest, UIEventListenerAddsAnEntryToTheObjectsTrigger) {
    GameObject* go = GameObject::Create("target");
    std::vector<int> ran;
    auto* t = UI::UIEventListener::AddListener(go, Platform::EventTriggerType::PointerDown,
                                               [&](Platform::PointerEventData&) { ran.push_back(2); });
    EXPECT_EQ(UI::UIEventListener::AddListener(go, Platform::EventTriggerType::PointerUp,
                                               [&](Platform::PointerEventData&) { ran.push_back(3); }),
              t) << "one trigger per object";
    EXPECT_EQ(t->triggers.size(), 2u);
    Platform::PointerEventData data;
    Platform::EventSystem::Execute(go, Platform::EventTriggerType::PointerUp, data);
    Platform::EventSystem::Execute(go, Platform::EventTriggerType::PointerDown, data);
    // The events are executed in the opposite order to the registrations, so {3, 2} shows that the
    // event type picks the handler, and that each runs once.
    EXPECT_EQ(ran, (std::vector<int>{3, 2}));
    EXPECT_EQ(UI::UIEventListener::AddListener(nullptr, Platform::EventTriggerType::PointerUp, nullptr), nullptr);
}

}  // namespace
