// Post effects on the game and interface cameras: the rig's switches, bloom's pyramid, fog,
// radial blur, colour grading's lookup table and the inversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/lua/LuaBinder.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceTools.h"
#include "engine/OS.h"
#include "client/EntryHooks.h"
#include "platform/Application.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleFile.h"
#include "platform/lua/LuaState.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "presentation/camera/AdvancedCamera.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/post/Bloom.h"
#include "presentation/post/Fog.h"
#include "presentation/post/InverseColor.h"
#include "presentation/post/RadialBlur.h"
#include "presentation/post/TonemappingColorGrading.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Platform::BlitRecord;
using Platform::Color;
using Platform::Graphics;
using Platform::RenderSettings;
using Platform::Vector4;
using VantorEngine::AdvancedCamera;
using namespace VantorEngine::ArtEffect;

// The full set for SetUp; the missing-shader test installs a shorter list over it.
const std::vector<std::string> kAllShaders = {"Vantor/Bloom", "Vantor/ColorGrading", "Hidden/RadialBlur", "Hidden/InverseColor"};

// Compares component by component, so a failure names the one that differs.
void ExpectNear(const Vector4& v, float x, float y, float z, float w, float tolerance = 1e-4f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
    EXPECT_NEAR(v.w, w, tolerance);
}

// An identity curve: value equals time at 0 and 1, and both tangents are 1, so the line between
// the keys is straight. The grading test relies on this when it expects 128/255 at pixel 128 of
// the curve texture.
std::shared_ptr<StaticData::ShaderTonemapping_AnimationCurveData> LinearCurve() {
    auto curve = std::make_shared<StaticData::ShaderTonemapping_AnimationCurveData>();
    // keys is an optional list and has to be created before anything is pushed into it.
    curve->keys.emplace();
    for (float t : {0.0f, 1.0f}) {
        auto key = std::make_shared<StaticData::ShaderTonemapping_AnimationCurveKeyFrameData>();
        key->time = t;
        key->value = t;
        key->inTangent = 1;
        key->outTangent = 1;
        curve->keys->push_back(key);
    }
    curve->preWrapMode = 8;
    curve->postWrapMode = 8;
    return curve;
}

// A grading template that changes nothing, but for its saturation.
std::shared_ptr<StaticData::ShaderTonemappingColorGradingTemplate> GradingTemplate(int id, float saturation) {
    auto t = std::make_shared<StaticData::ShaderTonemappingColorGradingTemplate>();
    t->ID = id;
    auto g = std::make_shared<StaticData::ShaderTonemapping_ColorGradingData>();
    g->enabled = true;
    // The table's size follows from this: 16 × 16 = 256 pixels wide, which the grading test checks
    // on the blit.
    g->precision = 16;
    auto b = std::make_shared<StaticData::ShaderTonemapping_BasicData>();
    // Neutral values. The table pass turns them into a lift of 0, 0, 0 and gamma, contrast and
    // gain of 1, which the grading test reads back.
    b->shadow = b->midtone = b->highlight = Color(1, 1, 1, 1);
    b->shadowPower = b->midtonePower = b->highlightPower = 1;
    b->saturation = saturation;
    b->value = b->contrast = b->gain = b->gamma = 1;
    g->basics = b;
    auto mixer = std::make_shared<StaticData::ShaderTonemapping_ChannelMixerData>();
    mixer->channels.emplace();
    // Fills an identity matrix, each output channel taking only its own input. For i = 1 that is
    // red 0, green 1, blue 0, seen later as _ChannelMixerGreen (0, 1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<StaticData::ShaderTonemapping_SingleChannelMixerData>();
        c->red = i == 0;
        c->green = i == 1;
        c->blue = i == 2;
        mixer->channels->push_back(c);
    }
    g->channelMixer = mixer;
    auto curves = std::make_shared<StaticData::ShaderTonemapping_CurveData>();
    curves->master = LinearCurve();
    curves->red = LinearCurve();
    curves->green = LinearCurve();
    curves->blue = LinearCurve();
    g->curves = curves;
    t->colorGrading = g;
    t->lut = std::make_shared<StaticData::ShaderTonemapping_LUTData>();
    return t;
}

// The game camera with its rig on a 1920×1080 screen, and a shader bundle on an Android install.
class PostEffectTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StaticData::TemplateManager::Instance().ResetForTests();
        // The expected blit sizes and the 1920 wide frame textures in the tests depend on this
        // size.
        Platform::Screen::SetSize(1920, 1080);
        // Must name the folder that InstallShaders writes to, and be set before that call, which
        // starts the resource layer over it.
        Platform::Application::SetStreamingAssetsPath(root() + "/streaming");
        InstallShaders(kAllShaders);
        cameraObject_ = Platform::GameObject::Create("Main Camera");
        camera_ = cameraObject_->AddComponent<Platform::Camera>();
        // Marked as the main camera before the rig is built on it.
        camera_->isMainCamera = true;
        rig_ = std::make_unique<AdvancedCamera>(camera_);
    }
    // Takes things down in reverse: the rig goes before the camera it was built on, then the
    // templates and the managers, and the engine fixture last.
    void TearDown() override {
        rig_.reset();
        templates_.clear();
        StaticData::TemplateManager::Instance().ResetForTests();
        VantorEngine::CameraManager::ResetForTests();
        ResetResources();
        EngineTest::TearDown();
    }
    // These are process-wide singletons, so what one test loads would reach the next.
    // InstallShaders calls this too, which lets a test replace the bundle of SetUp with another.
    static void ResetResources() {
        VantorEngine::ResourceManager::ResetForTests();
        VantorEngine::LoadResourceUrlUtils::ResetForTests();
        VantorEngine::StreamingAssetssHelper::ResetForTests();
        VantorEngine::OS::ResetForTests();
        Platform::AssetBundle::ResetForTests();
    }
    // "shader.ab" with the named shaders, mapped, and the resource layer started over it.
    void InstallShaders(const std::vector<std::string>& names) {
        ResetResources();
        std::vector<Platform::BundleEntry> entries;
        // The entry is named by the part after the slash, while its JSON keeps the full name:
        // "Hidden/RadialBlur" is stored as "RadialBlur". A name without a slash is kept whole,
        // because npos + 1 wraps to 0.
        for (const std::string& name : names)
            entries.push_back({name.substr(name.find('/') + 1), Platform::AssetKind::Shader, R"({"name":")" + name + R"("})"});
        std::string bytes, error;
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(Platform::BundleFile::Write(entries, bytes, error)) << error;
        const fs::path folder = fs::path(root()) / "streaming/resFolder";
        fs::create_directories(folder);
        // The stream is a temporary that closes at the end of its statement, as does the one for
        // the mapping, so both files are complete on disk when Init runs.
        std::ofstream(folder / "shader.1a2b.ab", std::ios::binary) << bytes;
        // One line for the one bundle, with its file name and its byte count twice. A bundle of
        // 300 bytes gives "shader.1a2b.ab,300,300,0".
        std::ofstream(folder / "mapping", std::ios::binary)
            << "shader.1a2b.ab," << bytes.size() << "," << bytes.size() << ",0\n";
        // Runs only after the files exist, and the base URL is set up before the resource manager
        // starts.
        VantorEngine::LoadResourceUrlUtils::InitBaseUrl();
        VantorEngine::ResourceManager::Instance().Init();
    }
    // Registers a template and also keeps a reference in templates_, so it lives until TearDown
    // whatever the manager does with it. A refused Add fails the test.
    template <class T>
    std::shared_ptr<T> Hold(std::shared_ptr<T> t) {
        templates_.push_back(t);
        EXPECT_TRUE(StaticData::TemplateManager::Instance().Add(t));
        return t;
    }
    std::shared_ptr<StaticData::ShaderBloomTemplate> BloomTemplate(int id, float radius, bool antiFlicker) {
        auto t = std::make_shared<StaticData::ShaderBloomTemplate>();
        t->ID = id;
        // Differs from the 0.8 that a new Bloom starts with, so a test can tell whether the
        // template has been applied yet.
        t->threshold = 1.2f;
        t->softKnee = 0.7f;
        t->radius = radius;
        t->intensity = 0.4f;
        t->isAntiFlicker = antiFlicker;
        return Hold(t);
    }
    // Returns a copy of the log, so a test can render again and still compare the earlier result.
    // The log holds the blits of the latest render, not a running total.
    std::vector<BlitRecord> Render() {
        camera_->Render();
        return Graphics::blitLog();
    }

    Platform::GameObject* cameraObject_ = nullptr;
    Platform::Camera* camera_ = nullptr;
    // Held by pointer so that a test can drop it early, as the script test does.
    std::unique_ptr<AdvancedCamera> rig_;
    std::vector<std::shared_ptr<StaticData::IStaticData>> templates_;
};

TEST_F(PostEffectTest, BloomIsAddedConfiguredAndSwitchedByTheRig) {
    BloomTemplate(5, 3.0f, false);
    rig_->SetShaderBloomEnabled(false);
    EXPECT_EQ(cameraObject_->GetComponent<Bloom>(), nullptr) << "the flag alone adds nothing";
    // The id is what adds the component. The flag set to false before it was remembered, so the
    // component arrives disabled.
    rig_->SetShaderBloomID(5);
    auto* bloom = cameraObject_->GetComponent<Bloom>();
    ASSERT_NE(bloom, nullptr);
    EXPECT_TRUE(bloom->runAdd);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_EQ(bloom->_shaderBloomTemplateID, 5);

    rig_->SetShaderBloomEnabled(true);
    EXPECT_TRUE(bloom->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(bloom->_threshold, 0.8f) << "the template waits for the next render";
    Render();
    EXPECT_FLOAT_EQ(bloom->_threshold, 1.2f);
    EXPECT_FLOAT_EQ(bloom->softKnee(), 0.7f);
    EXPECT_FLOAT_EQ(bloom->radius(), 3.0f);
    EXPECT_FLOAT_EQ(bloom->intensity(), 0.4f);
    EXPECT_FALSE(bloom->antiFlicker());

    // The same id again applies nothing; id 0 switches it off.
    bloom->_threshold = 0.1f;
    // The 0.1 written by hand is a marker: applying the template again would bring back 1.2 on the
    // next render.
    rig_->SetShaderBloomID(5);
    Render();
    EXPECT_FLOAT_EQ(bloom->_threshold, 0.1f);
    rig_->SetShaderBloomID(0);
    EXPECT_FALSE(bloom->enabled());
    // Switching off also gives the material up, and the render that follows leaves no blits at
    // all.
    EXPECT_EQ(bloom->material(), nullptr);
    EXPECT_TRUE(Render().empty());

    // Without a bound camera the switch does nothing.
    AdvancedCamera bare(nullptr);
    bare.SetShaderBloomID(5);
    EXPECT_EQ(cameraObject_->GetComponents<Bloom>().size(), 1u);
}

TEST_F(PostEffectTest, BloomOnA1080pScreenRunsAThreeLevelPyramid) {
    BloomTemplate(5, 2.5f, true);
    rig_->SetShaderBloomID(5);
    const auto log = Render();
    // The frame is halved for the prefilter, then halved once for each of the three levels, with
    // odd sizes rounded down (135 to 67). Two upsamples climb back to 480 × 270 and the last blit
    // combines onto the screen. Passes 1 and 3 are the anti-flicker variants; the next test sees 0
    // and 2 in their place.
    struct Step {
        int width, height, pass;
    } expected[] = {{960, 540, 1}, {480, 270, 3}, {240, 135, 4}, {120, 67, 4}, {240, 135, 5}, {480, 270, 5}, {1920, 1080, 6}};
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE("blit " + std::to_string(i));
        EXPECT_EQ(log[i].shader, "Vantor/Bloom");
        EXPECT_EQ(log[i].destination.width, expected[i].width);
        EXPECT_EQ(log[i].destination.height, expected[i].height);
        EXPECT_EQ(log[i].pass, expected[i].pass);
    }
    EXPECT_TRUE(log.back().destination.screen);
    ASSERT_NE(log[0].Float("_SampleScale"), nullptr);
    // The numbers agree with log2(540) + radius 2.5 - 8 = 3.5768: the whole part is the three
    // levels, and the fraction plus 0.5 is the sample scale, 1.0768.
    EXPECT_NEAR(*log[0].Float("_SampleScale"), 1.0768f, 1e-4f);
    // The half-pixel offset comes with anti-flicker; without it the next test reads 0.
    EXPECT_FLOAT_EQ(*log[0].Float("_PrefilterOffs"), -0.5f);
    // The sRGB curve above its linear toe.
    const float t = std::pow((1.2f + 0.055f) / 1.055f, 2.4f);
    // The threshold is set in gamma space and reaches the shader in linear space: 1.2 becomes
    // about 1.517.
    EXPECT_FLOAT_EQ(*log[0].Float("_Threshold"), t);
    // With t about 1.517 the knee is about 1.062, and the curve about (0.455, 2.124, 0.235, 0).
    // The tiny 1e-5 keeps 0.25 / knee finite when the soft knee is 0.
    const float knee = t * 0.7f + 1e-5f;
    ExpectNear(*log[0].Vector("_Curve"), t - knee, 2 * knee, 0.25f / knee, 0);
    // Each upsample adds the level of its size; the combine adds the frame.
    EXPECT_EQ(log[4].Texture("_BaseTex")->width, 240);
    EXPECT_EQ(log[5].Texture("_BaseTex")->width, 480);
    EXPECT_EQ(log[6].Texture("_BaseTex")->width, 1920);
    // Every pyramid level is a temporary texture and must have been released by the end of the
    // render.
    EXPECT_EQ(Platform::RenderTexture::temporaryCount(), 0);
}

TEST_F(PostEffectTest, BloomClampsItsLevelsAndPassesTinyFramesStraightThrough) {
    BloomTemplate(5, 2.5f, false);
    rig_->SetShaderBloomID(5);
    // Applies the waiting template now. Left until the loop, it would overwrite the first case's
    // _radius.
    Render();
    auto* bloom = cameraObject_->GetComponent<Bloom>();
    // With n levels there is one prefilter, n downsamples, n - 1 upsamples and one combine: 3
    // blits for one level and 33 for sixteen. A 4 × 2 frame halves to 2 × 1 and still works, but 2
    // × 1 halves to 1 × 0 and leaves nothing to blur. A huge or NaN radius has no valid int value
    // in C++, so the level count has to be bounded while it is still a float.
    struct Case {
        int width, height;
        float radius;
        size_t blits;
        const char* what;
    } cases[] = {
        {4, 2, 2.5f, 3, "one level at least"},
        {2, 1, 2.5f, 1, "no working pixel: the frame goes straight through"},
        {1920, 1080, 1e30f, 1 + 16 + 15 + 1, "at most sixteen levels"},
        {1920, 1080, std::numeric_limits<float>::quiet_NaN(), 3, "no number of levels: one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Screen::SetSize(c.width, c.height);
        bloom->_radius = c.radius;
        const auto log = Render();
        EXPECT_EQ(log.size(), c.blits);
        if (c.blits == 1) {
            EXPECT_EQ(log[0].shader, "");
        }
        // Checked for the straight copy as well, where an early exit could leave a texture behind.
        EXPECT_EQ(Platform::RenderTexture::temporaryCount(), 0);
    }
    // The level count stays off without anti-flicker: the first downsample uses pass 2.
    Platform::Screen::SetSize(1920, 1080);
    // Puts the radius back, since the last case left it at NaN.
    bloom->_radius = 2.5f;
    const auto log = Render();
    EXPECT_EQ(log[0].pass, 0);
    EXPECT_EQ(log[1].pass, 2);
    EXPECT_FLOAT_EQ(*log[0].Float("_PrefilterOffs"), 0.0f);
}

TEST_F(PostEffectTest, TheFogSwitchesFollowTheFlagAndTheTemplate) {
    auto t = std::make_shared<StaticData::ShaderFogTemplate>();
    t->ID = 7;
    t->enabled = false;
    // Read back below as Exponential. In the component's own numbering, tested next, 1 is Linear
    // and 3 is the exponential squared default.
    t->mode = 2;
    t->fogDensity = 0.3f;
    t->fogStart = 5;
    t->fogEnd = 80;
    t->fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    Hold(t);

    // With FogEnabled false nothing changes, not even a fog that is on.
    RenderSettings::fog() = true;
    rig_->FogEnabled = false;
    rig_->SetShaderFogID(7);
    EXPECT_TRUE(RenderSettings::fog());
    // Still the mode from before the call; template 7 would have made it Exponential.
    EXPECT_EQ(RenderSettings::fogMode(), Platform::FogMode::ExponentialSquared);
    rig_->SetShaderFogID(0);
    EXPECT_TRUE(RenderSettings::fog());

    rig_->SetShaderFogEnabled(true);
    // Cleared after the flag is set, so the fog seen below can only have been turned on by the id.
    RenderSettings::fog() = false;
    rig_->SetShaderFogID(7);
    EXPECT_TRUE(RenderSettings::fog()) << "the template's own flag has no say";
    EXPECT_EQ(RenderSettings::fogMode(), Platform::FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 80);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.3f);

    rig_->SetShaderFogID(0);
    EXPECT_FALSE(RenderSettings::fog());
    // Turns the fog on again after id 0, otherwise finding it off after the missing id 99 would
    // prove nothing.
    rig_->SetShaderFogID(7);
    rig_->SetShaderFogID(99);
    EXPECT_FALSE(RenderSettings::fog()) << "a missing template turns the fog off";
    rig_->SetShaderFogEnabled(false);
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(PostEffectTest, TheFogComponentTakesTheGlobalFogOverAndWritesOnlyChanges) {
    // Written before the component exists, because it takes its starting values from the global
    // settings when it is added.
    RenderSettings::fogColor() = Color(0.2f, 0.2f, 0.2f, 1);
    RenderSettings::fogStartDistance() = 3;
    auto* fog = cameraObject_->AddComponent<Fog>();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(fog->color(), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_FLOAT_EQ(fog->start(), 3);
    EXPECT_EQ(fog->mode(), 3);

    // Someone else changes the global fog; an unchanged value is not written back.
    RenderSettings::fogStartDistance() = 9;
    // The new value is compared with the component's own copy, which is 3, and not with the global
    // 9. They are equal, so nothing is written; the 4 that follows differs and replaces the 9.
    fog->SetStart(3);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 9);
    fog->SetStart(4);
    fog->SetMode(1);
    fog->SetDensity(0.7f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 4);
    EXPECT_EQ(RenderSettings::fogMode(), Platform::FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.7f);
    // The component owns the global switch while it is on, so disabling it turns the fog off for
    // the whole scene.
    fog->SetEnabled(false);
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(PostEffectTest, RadialBlurIsAddedOnlyWhenActivatedAndBlursFromItsCentre) {
    // Neither switching off nor setting a strength creates the component; only activation does.
    rig_->SetRadialBlurActive(false);
    rig_->SetRadialBlurParams(0.9f);
    EXPECT_EQ(cameraObject_->GetComponent<RadialBlur>(), nullptr);

    rig_->SetRadialBlurActive(true);
    auto* blur = cameraObject_->GetComponent<RadialBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->isActiveAndEnabled());
    EXPECT_TRUE(log().Contains("[RadialBlur] id:" + std::to_string(blur->paramId())));
    rig_->SetRadialBlurParams(0.3f);
    rig_->SetRadialBlurCenterParams(0.2f, 0.7f);
    auto blits = Render();
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].shader, "Hidden/RadialBlur");
    // The vector packs centre x, centre y, a third value that this test does not set, and the
    // strength.
    ExpectNear(*blits[0].Vector("_Param"), 0.2f, 0.7f, 2.0f, 0.3f);

    // The component stays on the camera, disabled, and adds no blit to the render.
    rig_->SetRadialBlurActive(false);
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(Render().empty());
}

TEST_F(PostEffectTest, AMissingRadialBlurShaderLeavesADisabledComponent) {
    // Replaces the bundle before the rig looks for the shader, so the lookup fails as soon as the
    // component is added.
    InstallShaders({"Vantor/Bloom"});
    rig_->SetRadialBlurActive(true);
    auto* blur = cameraObject_->GetComponent<RadialBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(blur->material(), nullptr);
    const auto errors = log().Messages(Platform::LogType::Error);
    // Counted exactly, so a second failed lookup during activation would show up too.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Shader not found (Hidden/RadialBlur)"), 1);
    EXPECT_TRUE(Render().empty());
}

TEST_F(PostEffectTest, ColourGradingGeneratesItsTableOnceAndGradesEveryFrame) {
    Hold(GradingTemplate(3, 1.0f));
    rig_->SetShaderColorGradingID(3);
    auto* grading = cameraObject_->GetComponent<TonemappingColorGrading>();
    ASSERT_NE(grading, nullptr);
    EXPECT_TRUE(grading->isActiveAndEnabled());
    // The first frame has two blits, one making the table and one grading; later frames only
    // grade.
    const auto first = Render();
    const auto second = Render();
    const auto messages = log().Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "ToneMapping Awake"), 1);

    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u) << "the table is made once";
    const BlitRecord& lutGen = first[0];
    EXPECT_EQ(lutGen.pass, TonemappingColorGrading::LutGen);
    EXPECT_EQ(lutGen.source.name, "Identity LUT");
    EXPECT_EQ(lutGen.destination.name, "Internal LUT");
    EXPECT_EQ(lutGen.destination.width, 256);
    ExpectNear(*lutGen.Vector("_WhiteBalance"), 1, 1, 1, 0, 1e-3f);
    ExpectNear(*lutGen.Vector("_Lift"), 0, 0, 0, 1);
    ExpectNear(*lutGen.Vector("_Gamma"), 1, 1, 1, 1);
    ExpectNear(*lutGen.Vector("_ContrastGainGamma"), 1, 1, 1, 0);
    ExpectNear(*lutGen.Vector("_ChannelMixerGreen"), 0, 1, 0, 0);
    EXPECT_EQ(lutGen.Texture("_CurveTex")->name, "Curve texture");
    // The identity curve at pixel 128 of a 0 to 255 range gives 128 / 255, about 0.502, in both
    // the red and the alpha channel.
    const Color mid = grading->curveTexture()->GetPixel(128, 0);
    EXPECT_NEAR(mid.r, 128.0f / 255, 1e-4f);
    EXPECT_NEAR(mid.a, 128.0f / 255, 1e-4f);
    for (const BlitRecord& grade : {first[1], second[0]}) {
        EXPECT_EQ(grade.pass, TonemappingColorGrading::TonemappingOff);
        EXPECT_EQ(grade.keywords, std::vector<std::string>{"ENABLE_COLOR_GRADING"});
        // For a table of 16 slices these are 1 / (16 × 16), 1 / 16 and 16 - 1.
        ExpectNear(*grade.Vector("_InternalLutParams"), 1.0f / 256, 1.0f / 16, 15, 0);
        EXPECT_TRUE(grade.destination.screen);
    }

    // A new id while enabled is copied, but the table stays as it is until it is lost.
    Hold(GradingTemplate(4, 0.0f));
    rig_->SetShaderColorGradingID(4);
    // One blit only: the frame is still graded with the old table, although the settings already
    // hold template 4's saturation.
    EXPECT_EQ(Render().size(), 1u);
    EXPECT_FLOAT_EQ(grading->m_ColorGrading.basics.saturation, 0.0f);
    // Stands for a texture lost by the device. The next render finds it gone and makes it again,
    // now from the copied settings.
    grading->internalLut()->Destroy();
    const auto regenerated = Render();
    ASSERT_EQ(regenerated.size(), 2u);
    // The 0 is template 4's saturation; the old table was made with 1.
    EXPECT_FLOAT_EQ(regenerated[0].Vector("_HSV")->y, 0.0f);

    rig_->SetShaderColorGradingID(0);
    EXPECT_FALSE(grading->enabled());
}

TEST_F(PostEffectTest, ColourGradingSwitchesItselfOffWithoutSupport) {
    Hold(GradingTemplate(3, 1.0f));
    // One condition fails in each case while the other holds, so each is shown to be enough to
    // switch the effect off.
    struct Case {
        bool device, shader;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device ? "unsupported shader" : "no image effects on the device");
        Platform::SystemInfo::Values values;
        values.supportsImageEffects = c.device;
        Platform::SystemInfo::Set(values);
        auto shader = VantorEngine::ResourceTools::GetShader("Vantor/ColorGrading");
        ASSERT_NE(shader, nullptr);
        // Both support settings are in place before the id reaches the rig, because the component
        // is expected to be off right after that call and not only after a render.
        shader->SetSupported(c.shader);
        rig_->SetShaderColorGradingID(3);
        auto* grading = cameraObject_->GetComponent<TonemappingColorGrading>();
        ASSERT_NE(grading, nullptr);
        EXPECT_FALSE(grading->enabled());
        EXPECT_TRUE(Render().empty());
        // The loaded shader outlives this pass of the loop, so its flag is put back.
        shader->SetSupported(true);
    }
}

TEST_F(PostEffectTest, TheInversionOfTheInterfaceCameraBlitsTheFrameThroughItsMaterial) {
    Platform::GameObject* ui = Platform::GameObject::Create("UICamera");
    Platform::Camera* uiCamera = ui->AddComponent<Platform::Camera>();
    auto* inverse = ui->AddComponent<InverseColor>();
    // The material lives only while the component is enabled: disabling drops it, enabling makes a
    // new one from the shader.
    inverse->SetEnabled(false);
    EXPECT_EQ(inverse->material(), nullptr);
    inverse->SetEnabled(true);
    ASSERT_NE(inverse->material(), nullptr);
    EXPECT_EQ(inverse->material()->shader->name(), "Hidden/InverseColor");
    // Renders the interface camera directly, since the fixture's Render draws the game camera.
    uiCamera->Render();
    const auto& log = Graphics::blitLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].pass, 0);
    ASSERT_NE(log[0].Texture("_MainTex"), nullptr);
    // The source is the full 1920 wide frame, handed to the material as its main texture.
    EXPECT_EQ(log[0].Texture("_MainTex")->width, 1920);
    inverse->SetEnabled(false);
    EXPECT_EQ(inverse->material(), nullptr);
}

TEST_F(PostEffectTest, ScriptsReachTheSwitchesAndTheInversion) {
    // The script works through the rig that CameraManager provides, so the fixture's own rig on
    // the same camera goes first.
    rig_.reset();
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    Platform::GameObject* ui = Platform::GameObject::Create("UICamera");
    ui->AddComponent<InverseColor>()->SetEnabled(false);
    // True needs both halves: the inversion switched on from Lua, and the global fog off, which
    // SetShaderFogID(0) brings about once the fog flag is set.
    EXPECT_TRUE(state->DoString<bool>(R"(
        local rig = VantorEngine.CameraManager.Instance.MainCamera
        rig:SetRadialBlurActive(true)
        rig:SetRadialBlurParams(0.5)
        rig:SetRadialBlurCenterParams(0.1, 0.9)
        rig:SetShaderFogEnabled(true)
        rig:SetShaderFogID(0)
        local inverse = Platform.GameObject.Find("UICamera"):GetComponent("InverseColor")
        inverse.enabled = true
        return inverse.enabled and not Platform.RenderSettings.fog)"));
    // Looked up on the manager's camera, the one the script's calls went to.
    auto* blur = VantorEngine::CameraManager::Instance().MainCamera->GetCamera()->GetComponent<RadialBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->Strength, 0.5f);
    EXPECT_FLOAT_EQ(blur->CenterY, 0.9f);
    // A material exists only after a real enable, so the Lua property did more than set a flag.
    EXPECT_NE(ui->GetComponent<InverseColor>()->material(), nullptr);
    // As in the manifest's script test, the Lua state ends before the binder is reset.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
