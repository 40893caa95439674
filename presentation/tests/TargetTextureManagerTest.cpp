// Render textures and cameras for models shown in the interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/Exception.h"
#include "platform/lua/LuaState.h"
#include "platform/render/LayerMask.h"
#include "platform/scene/GameObject.h"
#include "presentation/TargetTextureManager.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Camera;
using Platform::RenderTexture;
using Platform::RenderTextureFormat;
using VantorEngine::TargetTextureManager;

class TargetTextureManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The manager is a singleton, and the tests compare exact idle and used counts, so each
        // starts and ends with it empty.
        manager().ResetForTests();
    }
    void TearDown() override {
        manager().ResetForTests();
        EngineTest::TearDown();
    }
    static TargetTextureManager& manager() { return TargetTextureManager::Instance(); }
    // CreateRenderTexture takes the format as an int, as scripts pass it, which is also how the
    // numbers 3 and 99 can reach it below.
    static constexpr int kDefault = static_cast<int>(RenderTextureFormat::Default);
};

TEST_F(TargetTextureManagerTest, BadRequestsRaiseAndChangeNothing) {
    // Leaves one texture idle before the bad requests. A request that took it out or added one
    // before it failed would change the counts checked after each case.
    auto kept = manager().CreateRenderTexture(64, 64, 16, kDefault);
    manager().DestroyRenderTexture(kept);
    struct Case {
        // Each case has one bad value: a depth of 8 or 32, a negative width or height, or a format
        // of 3 or 99. The case with format 3 otherwise has the size and depth of the idle texture,
        // so a match by size alone must not let it through.
        int width, height, depth, format;
    } bad[] = {{64, 64, 8, kDefault}, {64, 64, 32, kDefault}, {-1, 64, 0, kDefault}, {64, -1, 0, kDefault}, {64, 64, 16, 3}, {64, 64, 16, 99}};
    for (const Case& c : bad) {
        try {
            manager().CreateRenderTexture(c.width, c.height, c.depth, c.format);
            ADD_FAILURE() << "accepted " << c.width << "x" << c.height << " depth " << c.depth << " format " << c.format;
        } catch (const Platform::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "CreateRenderTexture failed, param error!");
        }
        EXPECT_EQ(manager().IdleTextureCount(), 1u);
        EXPECT_EQ(manager().UsedTextureCount(), 0u);
    }
    // Zero is a valid size, unlike -1, and the result counts as handed out like any other texture.
    auto empty = manager().CreateRenderTexture(0, 0, 0, static_cast<int>(RenderTextureFormat::ARGB32));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(manager().UsedTextureCount(), 1u);
}

TEST_F(TargetTextureManagerTest, TexturesAreReusedByTheirSettingsAndAtMostFourKeptIdle) {
    auto a = manager().CreateRenderTexture(256, 256, 16, kDefault);
    auto b = manager().CreateRenderTexture(256, 256, 16, kDefault);
    // Changed before the return, so that the checks below prove a reused texture gets its settings
    // put back.
    a->wrapMode = Platform::TextureWrapMode::Repeat;
    a->filterMode = Platform::FilterMode::Point;
    manager().DestroyRenderTexture(a);
    manager().DestroyRenderTexture(a);  // already idle: ignored
    EXPECT_EQ(manager().IdleTextureCount(), 1u);
    // A different depth does not match; the same settings take the returned one back.
    auto other = manager().CreateRenderTexture(256, 256, 24, kDefault);
    EXPECT_NE(other, a);
    // Takes back `a`, the one idle texture. `b` has the same settings but is still handed out, so
    // the next request has to make a new one.
    auto again = manager().CreateRenderTexture(256, 256, 16, kDefault);
    auto fresh = manager().CreateRenderTexture(256, 256, 16, kDefault);
    EXPECT_EQ(again, a);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    for (const auto& rt : {again, fresh}) {
        EXPECT_EQ(rt->wrapMode, Platform::TextureWrapMode::Clamp);
        EXPECT_EQ(rt->filterMode, Platform::FilterMode::Bilinear);
        EXPECT_FALSE(rt->useMipMap);
    }

    std::vector<std::shared_ptr<RenderTexture>> five;
    // The widths run from 32 to 36, so no two of the five have the same settings.
    for (int i = 0; i < 5; ++i) five.push_back(manager().CreateRenderTexture(32 + i, 32, 0, kDefault));
    // The idle list was empty, as `a` went out again above. The fifth return would make five idle,
    // so the one returned first, five[0], is destroyed and four remain.
    for (const auto& rt : five) manager().DestroyRenderTexture(rt);
    EXPECT_EQ(manager().IdleTextureCount(), 4u);
    EXPECT_TRUE(five[0]->isDestroyed());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(five[i]->isDestroyed()) << i;

    // A texture never handed out still joins the idle list.
    auto stranger = std::make_shared<RenderTexture>(8, 8, 0);
    manager().DestroyRenderTexture(stranger);
    manager().DestroyRenderTexture(nullptr);
    // The stranger was a fifth idle texture again and pushed out five[1], by then the oldest. The
    // null return changed nothing.
    EXPECT_TRUE(five[1]->isDestroyed());
    EXPECT_EQ(manager().IdleTextureCount(), 4u);
}

TEST_F(TargetTextureManagerTest, CamerasSeeTheModelLayersAndAreTrimmedOnlyWhileMoreThanFourAreOut) {
    Camera* first = manager().CreateRTCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "RTCamera");
    EXPECT_FLOAT_EQ(first->fieldOfView, 15);
    EXPECT_FLOAT_EQ(first->nearClipPlane, 0.2f);
    EXPECT_FLOAT_EQ(first->farClipPlane, 500);
    EXPECT_EQ(first->cullingMask, Platform::LayerMask::GetMask({"Player", "NPC", "Monster"}));
    EXPECT_FALSE(first->allowHDR);
    EXPECT_FALSE(first->allowMSAA);
    EXPECT_FALSE(first->useOcclusionCulling);
    EXPECT_EQ(first->clearFlags, Platform::CameraClearFlags::SolidColor);

    // Returned: unparented, inactive, without target; reused with its settings put back.
    auto* parent = Platform::GameObject::Create("ui");
    // Parent, target and field of view are changed on purpose, so that the checks after the return
    // see each of them undone.
    first->transform()->SetParent(parent->transform());
    first->targetTexture = manager().CreateRenderTexture(64, 64, 16, kDefault);
    first->fieldOfView = 40;
    manager().DestroyRTCamera(first);
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->targetTexture, nullptr);
    // The returned camera is handed out again instead of a new one, so a pointer kept after
    // DestroyRTCamera may refer to a camera someone else is using.
    EXPECT_EQ(manager().CreateRTCamera(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(first->fieldOfView, 15);
    manager().DestroyRTCamera(first);

    // Three out and returned: all three idle (with the first one, four).
    std::vector<Camera*> three;
    // The first of the three is the idle camera from above and the other two are new. With three
    // out, at or below four, the returns trim nothing.
    for (int i = 0; i < 3; ++i) three.push_back(manager().CreateRTCamera());
    for (Camera* c : three) manager().DestroyRTCamera(c);
    EXPECT_EQ(manager().IdleCameraCount(), 3u);

    // Six out: the first return finds no idle camera; the second trims the oldest idle one.
    std::vector<Camera*> six;
    // Uses up the three idle cameras and makes three more.
    for (int i = 0; i < 6; ++i) six.push_back(manager().CreateRTCamera());
    EXPECT_EQ(manager().IdleCameraCount(), 0u);
    // Six are out, which is more than four, but there is no idle camera to trim, so six[0] becomes
    // the only idle one.
    manager().DestroyRTCamera(six[0]);
    EXPECT_EQ(manager().IdleCameraCount(), 1u);
    // A handle, since the camera is about to be destroyed and its plain pointer could not be asked
    // whether it still lives.
    Platform::Handle<Camera> oldestIdle(six[0]);
    // Five are still out, so six[0] is destroyed and six[1] takes its place: the idle count stays
    // 1. From here on six[0] must not be used.
    manager().DestroyRTCamera(six[1]);
    EXPECT_FALSE(oldestIdle.IsAlive());
    EXPECT_EQ(manager().IdleCameraCount(), 1u);
    manager().DestroyRTCamera(six[1]);  // already idle: ignored
    EXPECT_EQ(manager().IdleCameraCount(), 1u);

    // Release leaves nothing, handed out or idle.
    std::vector<Platform::Handle<Camera>> all;
    // Starts at 1 because six[0] is gone. Of the rest, six[1] is idle and six[2] to six[5] are
    // handed out, so Release is tried on both kinds.
    for (int i = 1; i < 6; ++i) all.emplace_back(six[i]);
    auto rt = manager().CreateRenderTexture(16, 16, 0, kDefault);
    manager().Release();
    for (const auto& h : all) EXPECT_FALSE(h.IsAlive());
    EXPECT_TRUE(rt->isDestroyed());
    EXPECT_EQ(manager().IdleCameraCount() + manager().UsedCameraCount(), 0u);
    EXPECT_EQ(manager().IdleTextureCount() + manager().UsedTextureCount(), 0u);
}

TEST_F(TargetTextureManagerTest, ScriptsGetTexturesAndCamerasAndSeeBadRequestsAsErrors) {
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    // The script does the whole round: it makes a texture and a camera, joins them, reads the
    // values back and returns both. The checks after it find one of each idle.
    EXPECT_TRUE(state->DoString<bool>(R"(
        local m = VantorEngine.TargetTextureManager.Instance
        local rt = m:CreateRenderTexture(128, 64, 16, Platform.RenderTextureFormat.ARGB32)
        local cam = m:CreateRTCamera()
        cam.targetTexture = rt
        local ok = cam.targetTexture.width == 128 and rt.depth == 16
        m:DestroyRTCamera(cam)
        m:DestroyRenderTexture(rt)
        return ok)"));
    EXPECT_EQ(manager().IdleTextureCount(), 1u);
    EXPECT_EQ(manager().IdleCameraCount(), 1u);
    try {
        state->DoString("VantorEngine.TargetTextureManager.Instance:CreateRenderTexture(8, 8, 32, 0)");
        ADD_FAILURE() << "the script call did not fail";
    } catch (const std::exception& e) {
        // Searched for as part of the text, since the message may arrive with the script's own
        // position around it.
        EXPECT_NE(std::string(e.what()).find("CreateRenderTexture failed, param error!"), std::string::npos) << e.what();
    }
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
