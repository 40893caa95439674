/*
 * Runs a developer scene frame by frame on an engine loop owned by the test. Set-up clears the
 * shared services, points the engine at the demo content, makes the loop and prepares the engine;
 * a derived fixture then builds its scene and advances it with Frames. Tear-down stops and
 * destroys the loop before clearing the services again.
 */
#pragma once
// A developer scene on the build's demo content, in a fresh root, with every game service the
// scenes touch reset before and after: the scene's objects are made by the test, frames run
// through the engine loop.
#include <gtest/gtest.h>

#include <memory>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceManager.h"
#include "characters/CombatReset.h"
#include "debug/scenes/DevScenes.h"
#include "engine/OS.h"
#include "platform/Application.h"
#include "platform/EngineLoop.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/GfxGameObject.h"
#include "presentation/gfx/GfxResourceManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataInterface.h"
#include "testsupport/EngineTest.h"

namespace SceneFixture {

// A derived SetUp must call this one before it builds a scene or runs a frame, because the loop
// does not exist until then.
class SceneTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Platform::Application::SetStreamingAssetsPath(VANTOR_DEMO_CONTENT);
        loop_ = std::make_unique<Platform::EngineLoop>();
        VantorEngine::DevScenes::PrepareEngine();
    }
    void TearDown() override {
        // Shutdown still uses the services, for example to stop the sound and dispose the
        // resources, so Reset has to wait until the loop is gone.
        loop_->Shutdown();
        loop_.reset();
        Reset();
        EngineTest::TearDown();
    }
    // These singletons outlive a test within one process. A service that scenes come to use
    // belongs in this list, or its state leaks into the next test.
    static void Reset() {
        using namespace VantorEngine;
        Client::CombatReset();
        Client::GfxController::ResetForTests();
        Client::GfxGameObject::ResetForTests();
        Client::GfxEffectGameObjectPools::ResetForTests();
        Client::GfxResourceManager::ResetForTests();
        CameraManager::ResetForTests();
        AudioEngine::ResetForTests();
        Platform::Sound::HeadlessSoundEngine::Instance().ResetForTests();
        ResourceManager::ResetForTests();
        LoadResourceUrlUtils::ResetForTests();
        StreamingAssetssHelper::ResetForTests();
        OS::ResetForTests();
        StaticData::ConfigManager::Instance().ResetForTests();
        StaticData::TemplateManager::Instance().ResetForTests();
        StaticData::StaticDataInterface::ResetForTests();
        StaticData::Facade::Instance().ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop_->RunFrame();
    }
    // Valid only between SetUp and TearDown.
    Platform::EngineLoop& loop() { return *loop_; }
    static Platform::Sound::HeadlessSoundEngine& sound() { return Platform::Sound::HeadlessSoundEngine::Instance(); }

private:
    std::unique_ptr<Platform::EngineLoop> loop_;
};

}  // namespace SceneFixture
