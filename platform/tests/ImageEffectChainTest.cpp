// The image-effect chain: camera hooks, the chain through temporaries, the blit log and the
// frame loop's render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EngineLoop.h"
#include "platform/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "testsupport/EngineTest.h"

namespace {

using namespace Platform;

// What the hooks saw, across every effect of a test.
std::vector<std::string>& Calls() {
    // A function-local static lives across tests, so the fixture's SetUp has to clear it.
    static std::vector<std::string> calls;
    return calls;
}

std::string Size(const std::shared_ptr<RenderTexture>& t) {
    // A null texture stands for the screen, as it does for the destination of the last effect in a
    // chain.
    return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "screen";
}

// Copies its source through a material whose "_Step" is its tag.
class TaggedEffect : public Component, public ImageEffect {
public:
    explicit TaggedEffect(std::string tag = "") : tag_(std::move(tag)) {}
    void OnPreRender() override { Calls().push_back("pre " + tag_); }
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) override {
        Calls().push_back(tag_ + " " + Size(source) + " -> " + Size(destination));
        // The tag's length tells the effects apart in the blit log: "a" logs 1 and "bb" logs 2.
        material_.SetFloat("_Step", static_cast<float>(tag_.size()));
        material_.SetTexture("_MainTex", source);
        Graphics::Blit(source, destination, &material_, 2);
        // Changed after the blit: the log keeps what the blit saw.
        material_.SetFloat("_Step", -1);
    }

private:
    std::string tag_;
    // Each effect owns its material, so one effect's "_Step" does not overwrite another's.
    Material material_{Shader::Find("Builtin/Unlit")};
};

// Has the camera hook but no OnRenderImage, so it must be called before rendering without becoming
// a link in the chain.
class HookOnly : public Component, public CameraHooks {
public:
    void OnPreRender() override { Calls().push_back("pre hook"); }
};

class ImageEffectChainTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
        // The sizes expected below derive from this one, so it is fixed here for every test.
        Screen::SetSize(800, 600);
    }
    Camera* MakeCamera(const std::string& name, float depth) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(ImageEffectChainTest, EffectsChainThroughTemporariesToTheScreenOrTheTarget) {
    Camera* camera = MakeCamera("cam", 0);
    // The left half of the screen: 0.5 * 800 by 600 makes the 400x600 frame the effects see.
    camera->rect = Rect(0, 0, 0.5f, 1);
    GameObject* go = camera->gameObject();
    go->AddComponent<TaggedEffect>("a");
    go->AddComponent<HookOnly>();
    // A disabled effect must get neither its pre-render call nor a place in the chain.
    go->AddComponent<TaggedEffect>("off")->SetEnabled(false);
    go->AddComponent<TaggedEffect>("bb");

    camera->Render();
    // All pre-render hooks run first, in component order, and only then the images. "a" writes
    // into a temporary that becomes the source of "bb", which as the last enabled effect writes to
    // the screen.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pre a", "pre hook", "pre bb", "a 400x600 -> 400x600", "bb 400x600 -> screen"}));
    const auto& log = Graphics::blitLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[1].destination.screen);
    // The log gives the whole screen's width here, not the 400 of the camera's part.
    EXPECT_EQ(log[1].destination.width, 800);
    EXPECT_EQ(log[0].shader, "Builtin/Unlit");
    EXPECT_EQ(log[0].pass, 2);
    // The lookup yields a pointer that is null for a missing property, so it is asserted before
    // being dereferenced. The value is 2, the length of "bb", and not the -1 set after the blit.
    ASSERT_NE(log[1].Float("_Step"), nullptr);
    EXPECT_EQ(*log[1].Float("_Step"), 2.0f);
    ASSERT_NE(log[0].Texture("_MainTex"), nullptr);
    EXPECT_EQ(log[0].Texture("_MainTex")->width, 400);
    // Counts temporaries still in use, so zero means the chain gave back each one it took.
    EXPECT_EQ(RenderTexture::temporaryCount(), 0);

    // With a target texture the last effect writes into it, and the frame is of its size.
    camera->rect = Rect(0, 0, 1, 1);
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32, 0);
    Calls().clear();
    camera->Render();
    EXPECT_EQ(Calls().back(), "bb 64x32 -> 64x32");
    EXPECT_EQ(Graphics::blitLog().size(), 2u) << "a direct render starts a new log";
    EXPECT_FALSE(Graphics::blitLog()[1].destination.screen);
    EXPECT_EQ(RenderTexture::temporaryCount(), 0);
}

TEST_F(ImageEffectChainTest, AFrameRendersEveryLiveCameraByDepthAndKeepsOnlyItsOwnBlits) {
    // Created out of depth order, so rendering in creation order would fail the test.
    Camera* late = MakeCamera("late", 5);
    Camera* early = MakeCamera("early", -1);
    Camera* off = MakeCamera("off", 0);
    late->gameObject()->AddComponent<TaggedEffect>("late");
    early->gameObject()->AddComponent<TaggedEffect>("early");
    off->gameObject()->AddComponent<TaggedEffect>("off");
    // Its depth of 0 lies between the other two, yet a disabled camera must add no calls at all.
    off->SetEnabled(false);

    EngineLoop loop;
    loop.RunFrame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pre early", "early 800x600 -> screen", "pre late", "late 800x600 -> screen"}));
    loop.RunFrame();
    // Two blits, not four: the second frame starts its log afresh.
    EXPECT_EQ(Graphics::blitLog().size(), 2u);
    EXPECT_EQ(RenderTexture::temporaryCount(), 0);
}

TEST_F(ImageEffectChainTest, TemporariesAreReusedByTheirSettingsAndFreedOnceUnused) {
    auto a = RenderTexture::GetTemporary(16, 16);
    EXPECT_TRUE(a->IsCreated());
    auto b = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(a, b) << "one in use is never handed out twice";
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
    // Changed before the release to show that a reused texture comes back with its default filter.
    a->filterMode = FilterMode::Point;
    RenderTexture::ReleaseTemporary(a);
    // Neither a second release nor releasing a texture that never came from GetTemporary may
    // change the count, which drops only from 2 to 1.
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(16, 16, 0));
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    auto again = RenderTexture::GetTemporary(16, 16);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->filterMode, FilterMode::Bilinear);
    // The third argument is the depth. It is part of what must match for reuse, as the size is.
    EXPECT_NE(RenderTexture::GetTemporary(16, 16, 24), a) << "another depth is another texture";

    // Given back and left unused for a whole frame, a temporary is freed.
    RenderTexture::ReleaseTemporary(again);
    // Watches the texture without keeping it alive. Both "again" and "a" own the same object, so
    // both must be reset before the pool alone decides its lifetime.
    std::weak_ptr<RenderTexture> weak = again;
    again.reset();
    a.reset();
    EngineLoop loop;
    loop.RunFrame();
    // The first frame after the release must still keep the texture for reuse; it has to be gone
    // by the end of the third.
    EXPECT_FALSE(weak.expired());
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
