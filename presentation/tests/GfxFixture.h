#pragma once
// Effect templates in an Android install: "fx/a.ab" (emitters with start delays 0.2 and 0.7,
// one of a two-constant lifetime, a trail), "fx/b.ab" (one emitter) and "notes.ab" (no
// template); a game config naming the effects' bank; effect state reset around each test.
#include "platform/EngineLoop.h"
#include "platform/Time.h"
#include "platform/render/RenderCodecs.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/gfx/GfxGameObject.h"
#include "presentation/gfx/GfxResourceManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/ResourceFixture.h"

namespace GfxTestSupport {

inline const char* FxA = R"({"name":"fx_a","components":[{"type":"ParticleSystem","startDelay":0.2}],"children":[
    {"name":"late","components":[{"type":"ParticleSystem","startDelay":0.7}]},
    {"name":"random","components":[{"type":"ParticleSystem","startLifetime":{"mode":3,"constantMin":1,"constantMax":2}}]},
    {"name":"trail","components":[{"type":"TrailRenderer"}]}]})";
inline const char* FxB = R"({"name":"fx_b","components":[{"type":"ParticleSystem"}]})";

class GfxTest : public ResourceFixture::ResourceLayerTest {
protected:
    void SetUp() override {
        Platform::RegisterRenderTemplateCodecs();
        ResetGfx();
        ResourceLayerTest::SetUp();
        config_ = std::make_shared<StaticData::GameConfig>();
        config_->GfxEffectAudio = std::string("gfx_effect");
        ASSERT_TRUE(StaticData::ConfigManager::Instance().Add(config_));
    }
    void TearDown() override {
        loop_.reset();
        ResetGfx();
        ResourceLayerTest::TearDown();
    }
    void PutMoreBundles() override {
        using ResourceFixture::Bundle;
        Put("fx/a.ab", Bundle({{"fx_a", Platform::AssetKind::Template, FxA}}));
        Put("fx/b.ab", Bundle({{"fx_b", Platform::AssetKind::Template, FxB}}));
    }
    static void ResetGfx() {
        Client::GfxResourceManager::ResetForTests();
        Client::GfxEffectGameObjectPools::ResetForTests();
        Client::GfxGameObject::ResetForTests();
        VantorEngine::AudioEngine::ResetForTests();
        StaticData::ConfigManager::Instance().ResetForTests();
    }
    // Frames until the path has a pool (bounded).
    void LoadUntilPooled(const std::string& path) {
        for (int i = 0; i < 20 && !Client::GfxEffectGameObjectPools::GetPool(path); ++i) Frame();
    }
    // One engine frame: a new frame number, game time advanced by 1/60 s.
    void NextFrame() {
        if (!loop_) loop_ = std::make_unique<Platform::EngineLoop>();
        loop_->RunFrame();
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
    // The config store holds its records weakly.
    std::shared_ptr<StaticData::GameConfig> config_;
};

}  // namespace GfxTestSupport
