#pragma once
// A fixture with a fresh static-data layer: facade, reader, caches and hooks reset, a desktop
// platform, and binary.raw written where the desktop looks for it.
#include <gtest/gtest.h>

#include <string>

#include "BinaryTestUtil.h"
#include "engine/PathTool.h"
#include "platform/Application.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/Constant.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataHooks.h"
#include "staticdata/StaticDataInterface.h"
#include "staticdata/StaticDataUtility.h"
#include "testsupport/EngineTest.h"

namespace SdTest {

inline void ResetStaticData() {
    StaticData::StaticDataInterface::ResetForTests();
    StaticData::ConfigManager::Instance().ResetForTests();
    StaticData::TemplateManager::Instance().ResetForTests();
    StaticData::Facade::Instance().ResetForTests();
    StaticData::StaticDataHooks::GetFullPath = nullptr;
    StaticData::StaticDataHooks::CurrentLanguage = nullptr;
    StaticData::Constant::IsCacheWeakReference = true;
}

class StaticDataTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetStaticData();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::LinuxPlayer);
    }
    void TearDown() override {
        ResetStaticData();
        EngineTest::TearDown();
    }

    std::string DebugBinaryPath() {
        return Platform::Application::temporaryCachePath() + "/DebugBinary/binary.raw";
    }
    // Writes the file and makes the reader count its opens.
    void Install(const StaticData::Fixtures::BinaryFileBuilder& b) {
        WriteFile(DebugBinaryPath(), b.Build());
        StaticData::StaticDataInterface::GetReader().OnOpened = [this] { ++opens; };
    }
    int opens = 0;
};

}  // namespace SdTest
