// Face expressions: frame cycling, level precedence, timed and endless requests, the default
// face, and the scripts' view of the levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingGfxActor.h"
#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "platform/lua/LuaState.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "presentation/face/FaceManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/ResourceFixture.h"

namespace {

using Level = FaceManager::FaceLevel;
using Platform::AssetKind;

class FaceOwner : public IFaceActor {
public:
    int defaultFace = 0;
    int GetDefaultFaceID() override { return defaultFace; }
};

class FaceManagerTest : public ResourceFixture::ResourceLayerTest {
protected:
    // The texture asset carries the same name as its bundle, which lets Shown() tell the faces
    // apart by texture name.
    void PutMoreBundles() override {
        using ResourceFixture::Bundle;
        for (const char* name : {"a1", "a2", "a3", "fever", "hurt", "smile", "base2"})
            Put(std::string("face/") + name + ".ab",
                Bundle({{name, AssetKind::Texture2D, R"({"width":2,"height":2})"}}));
        // This bundle loads properly but holds text, so face 5 has a frame that never yields a
        // texture.
        Put("face/notexture.ab", Bundle({{"words", AssetKind::Text, "not a picture"}}));
    }
    void SetUp() override {
        ResourceLayerTest::SetUp();
        StaticData::TemplateManager::Instance().ResetForTests();
        // The id counter is static and one test moves it close to the integer limit, so it is put
        // back to 1 for each test.
        FaceManager::SetNextUniqueIDForTests(1);
        // Face 1 is the one that cycles, with three frames of 0.1 s. Faces 2 to 5 have a single
        // frame, and face 6 has none.
        AddFace(1, {{"face/a1.ab", 0.1f}, {"face/a2.ab", 0.1f}, {"face/a3.ab", 0.1f}});
        AddFace(2, {{"face/fever.ab", -1}});
        AddFace(3, {{"face/hurt.ab", -1}});
        AddFace(4, {{"face/smile.ab", -1}});
        AddFace(5, {{"face/notexture.ab", -1}});
        AddFace(6, {});

        base_ = std::make_shared<Platform::Texture2D>(2, 2);
        base_->SetName("base");
        material_ = std::make_shared<Platform::Material>();
        material_->SetMainTexture(base_);
        // The manager finds the renderer through the bone of this name; without that bone it has
        // no face material.
        Platform::Transform* bone = bones_.AddBone(FaceManager::FACE_MESH_NAME);
        renderer_ = bone->gameObject()->AddComponent<Platform::MeshRenderer>();
        renderer_->SetSharedMaterial(material_);
    }
    void TearDown() override {
        templates_.clear();
        StaticData::TemplateManager::Instance().ResetForTests();
        ResourceLayerTest::TearDown();
    }

    struct FrameSpec {
        const char* texture;
        float time;
    };
    // The template store only caches: the test holds its templates.
    void AddFace(int id, const std::vector<FrameSpec>& frames) {
        auto t = std::make_shared<StaticData::FaceTemplate>();
        t->ID = id;
        // With no frames the optional list stays unset, which is different from a list that is
        // present but empty.
        if (!frames.empty()) {
            t->faceFrames.emplace();
            for (const auto& f : frames) {
                auto record = std::make_shared<StaticData::FaceFrame>();
                record->textureName = f.texture;
                record->frameTime = f.time;
                t->faceFrames->push_back(record);
            }
        }
        // A failed ASSERT leaves only AddFace, not SetUp, so the remaining faces would still be
        // added.
        ASSERT_TRUE(StaticData::TemplateManager::Instance().Add(t));
        templates_.push_back(t);
    }

    // A loaded manager whose textures have arrived.
    std::unique_ptr<FaceManager> Loaded() {
        // The manager is given pointers to fixture members, so it must not outlive the test. No
        // frames are run here: a test that needs a requested texture calls Settle() after
        // ChangeFace.
        auto faces = std::make_unique<FaceManager>(&owner_, &bones_);
        faces->onModelLoaded();
        return faces;
    }
    // Runs engine frames so that pending texture loads can finish. It does not tick a FaceManager,
    // so the durations of requested faces do not advance.
    void Settle() {
        for (int i = 0; i < 10; ++i) Frame();
    }
    // Reads the renderer's own material, not material_, because the manager changes the former and
    // must leave the latter as it was.
    std::string Shown() {
        auto texture = renderer_->material()->mainTexture();
        return texture ? texture->name() : "none";
    }
    std::string TickAndShow(FaceManager& faces, float dt) {
        faces.Tick(dt);
        return Shown();
    }

    FaceOwner owner_;
    GfxTestSupport::RecordingGfxActor bones_;
    Platform::MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Platform::Texture2D> base_;
    std::shared_ptr<Platform::Material> material_;
    std::vector<std::shared_ptr<StaticData::FaceTemplate>> templates_;
};

TEST_F(FaceManagerTest, AFaceLoopsItsFramesOnTheRendererOwnMaterial) {
    auto faces = Loaded();
    EXPECT_GT(faces->ChangeFace(1, 10, Level::ACTION, false), 0);
    Settle();
    std::vector<std::string> shown;
    // A frame gives way on the tick that reaches its end. The elapsed times 0.05, 0.10, 0.15,
    // 0.20, 0.25 and 0.30 s show a1, a2, a2, a3, a3 and, as the 0.3 s loop restarts, a1.
    for (int i = 0; i < 6; ++i) shown.push_back(TickAndShow(*faces, 0.05f));
    EXPECT_EQ(shown, (std::vector<std::string>{"a1", "a2", "a2", "a3", "a3", "a1"}));
    EXPECT_EQ(material_->mainTexture(), base_) << "the template's material is left alone";
}

TEST_F(FaceManagerTest, LevelsTakePrecedenceAndLaterRequestsCoverEarlierOnes) {
    auto faces = Loaded();
    int fever = faces->ChangeFace(2, -1, Level::Fever, false);
    // Four ticks of 0.125 s use up this 0.5 s: two pass under the fever face, the third shows hurt
    // at 0.375 s and the fourth ends it. These values are exact in binary, so no rounding shifts
    // the end.
    faces->ChangeFace(3, 0.5f, Level::ACTION, false);
    Settle();
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "fever");
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "fever") << "the hurt face runs on unseen";
    faces->RemoveFace(fever);
    EXPECT_EQ(Shown(), "hurt") << "applied at once";
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "hurt");
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "base") << "its 0.5 s ended";

    // Two requests on one level: the later shows; the earlier comes back when it ends.
    faces->ChangeFace(4, 1, Level::AI, false);
    // The 0.25 s run out on the second tick, and that same tick already shows the earlier face.
    // The ended request is also dropped from the level's list, leaving one.
    faces->ChangeFace(3, 0.25f, Level::AI, false);
    Settle();
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "hurt");
    EXPECT_EQ(TickAndShow(*faces, 0.125f), "smile");
    EXPECT_EQ(faces->Expressions(Level::AI).size(), 1u);

    // Override, and a negative duration, empty the level first.
    faces->ChangeFace(3, 5, Level::AI, true);
    EXPECT_EQ(faces->Expressions(Level::AI).size(), 1u);
    faces->ChangeFace(4, 5, Level::AI, false);
    // The level holds two requests by now, and the override flag is false, so it is the negative
    // duration that brings the count back to one.
    faces->ChangeFace(3, -1, Level::AI, false);
    EXPECT_EQ(faces->Expressions(Level::AI).size(), 1u);
    EXPECT_EQ(TickAndShow(*faces, 0.1f), "hurt");
}

TEST_F(FaceManagerTest, RequestsThatChangeNothing) {
    auto faces = Loaded();
    Settle();
    // Duration 0 is gone before it is ever applied.
    EXPECT_GT(faces->ChangeFace(4, 0, Level::ACTION, false), 0);
    EXPECT_EQ(TickAndShow(*faces, 0.1f), "base");
    EXPECT_TRUE(faces->Expressions(Level::ACTION).empty());

    int smile = faces->ChangeFace(4, 5, Level::ACTION, false);
    faces->Tick(0.1f);
    // None of these ids belongs to a live request, so the smile request must survive all three
    // calls.
    for (int id : {0, -5, smile + 100}) {
        faces->RemoveFace(id);
        EXPECT_EQ(faces->Expressions(Level::ACTION).size(), 1u) << id;
    }
    EXPECT_EQ(Shown(), "smile");

    struct Case {
        int face;
        int level;
        bool errorLine;
    };
    // An unknown face id (99) and a level outside 0 to 2 are refused with an error line, while
    // face ids of 0 or below are refused silently. All pass override as true, so a refusal that
    // came after the level was emptied would lose the smile request.
    for (const Case& c : {Case{99, 2, true}, Case{0, 2, false}, Case{-3, 0, false}, Case{4, 3, true}, Case{4, -1, true}}) {
        // A new capture per case keeps one case's error lines from counting for the next.
        TestSupport::LogCapture capture;
        EXPECT_EQ(faces->ChangeFace(c.face, 5, static_cast<Level>(c.level), true), -1) << c.face << " " << c.level;
        EXPECT_EQ(capture.Messages(Platform::LogType::Error).empty(), !c.errorLine) << c.face << " " << c.level;
        EXPECT_EQ(faces->Expressions(Level::ACTION).size(), 1u) << "the override never ran";
    }
    EXPECT_EQ(TickAndShow(*faces, 0.1f), "smile");

    // A face without frames shows the default; a frame whose asset is no texture keeps what
    // was shown.
    int frameless = faces->ChangeFace(6, 5, Level::Fever, false);
    EXPECT_EQ(TickAndShow(*faces, 0.1f), "base");
    faces->RemoveFace(frameless);
    EXPECT_EQ(Shown(), "smile");
    faces->ChangeFace(5, 5, Level::Fever, false);
    // Lets the load finish first, so the check covers an asset of the wrong kind and not merely
    // one still on its way.
    Settle();
    EXPECT_EQ(TickAndShow(*faces, 0.1f), "smile");
}

TEST_F(FaceManagerTest, TheDefaultFace) {
    // Id 0: the texture the material had when the model loaded, shown again after changes.
    {
        auto faces = Loaded();
        // With id 0 the default is there straight after loading, as the material's texture is
        // already at hand; a default taken from a template needs Settle() first.
        ASSERT_TRUE(faces->DefaultFace());
        faces->ChangeFace(4, 5, Level::ACTION, false);
        Settle();
        EXPECT_EQ(TickAndShow(*faces, 0.1f), "smile");
        faces->Destory();
        EXPECT_EQ(Shown(), "base");
    }
    // A face id: that template's face.
    {
        owner_.defaultFace = 3;
        auto faces = Loaded();
        Settle();
        EXPECT_EQ(TickAndShow(*faces, 0.1f), "hurt");
        faces->Reset();
        EXPECT_FALSE(faces->DefaultFace());
        EXPECT_FALSE(faces->FaceMaterial());
        // The owner is shared with the next block, which expects the material's own texture as the
        // default.
        owner_.defaultFace = 0;
    }
    // Without "face_mesh" the timers run and nothing is textured.
    {
        // The block above left the hurt texture on this material. Without putting base back, the
        // last Shown() check could not tell that nothing was textured.
        renderer_->material()->SetMainTexture(base_);
        bones_.bones.clear();
        auto faces = Loaded();
        EXPECT_FALSE(faces->FaceMaterial());
        // Two ticks of 0.1 s end this request, so it is still listed after the first and gone
        // after the second, even with no material to draw on.
        faces->ChangeFace(4, 0.2f, Level::ACTION, false);
        Settle();
        faces->Tick(0.1f);
        EXPECT_EQ(faces->Expressions(Level::ACTION).size(), 1u);
        faces->Tick(0.1f);
        EXPECT_TRUE(faces->Expressions(Level::ACTION).empty());
        EXPECT_EQ(Shown(), "base");
    }
    // A manager without an owner binds nothing.
    FaceManager orphan(nullptr, &bones_);
    orphan.onModelLoaded();
    EXPECT_FALSE(orphan.DefaultFace());
}

TEST_F(FaceManagerTest, UniqueIdsWrapBeforeTheLargestInteger) {
    // This is one below the largest 32-bit integer. It is still handed out, and the next id wraps
    // to 1, skipping 0 and the negatives, so an id never equals the -1 that ChangeFace returns on
    // refusal.
    FaceManager::SetNextUniqueIDForTests(2147483646);
    EXPECT_EQ(FaceManager::GenerateUniqueID(), 2147483646);
    EXPECT_EQ(FaceManager::GenerateUniqueID(), 1);
    EXPECT_EQ(FaceManager::GenerateUniqueID(), 2);
}

TEST_F(FaceManagerTest, ScriptsSeeTheLevels) {
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    // Scripts see the levels as plain numbers, and the smaller number wins: Fever at 0 covers
    // ACTION at 2.
    EXPECT_EQ(state->DoString<int>("return FaceManager.FaceLevel.ACTION"), 2);
    EXPECT_EQ(state->DoString<int>("return FaceManager.FaceLevel.Fever"), 0);
    EXPECT_EQ(state->DoString<std::string>("return FaceManager.FACE_MESH_NAME"), "face_mesh");
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
