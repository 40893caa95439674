#pragma once
// A fixture that records what the static-data layer sends to its designer-error and warning
// channels, and a small parser for fixture documents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "staticdata/Facade.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlSerializerUtility.h"

namespace XmlTest {

struct Channels {
    std::vector<std::string> designer;
    std::vector<std::string> warnings;
};

class RecordingDependency final : public StaticData::DependencyInterface {
public:
    explicit RecordingDependency(std::shared_ptr<Channels> c) : c_(std::move(c)) {}
    std::string GetBinaryFileFullPath() override { return ""; }
    std::string GetBinaryDebugStaticDataPath() override { return ""; }
    void Log(std::string_view) override {}
    void LogWarning(std::string_view log) override { c_->warnings.emplace_back(log); }
    void LogError(std::string_view) override {}
    void LogDesinerError(std::string_view log) override { c_->designer.emplace_back(log); }

private:
    std::shared_ptr<Channels> c_;
};

// A node as one line of text, for comparing whole trees.
inline std::string Text(pugi::xml_node n) {
    struct W : pugi::xml_writer {
        std::string s;
        void write(const void* d, size_t size) override { s.append(static_cast<const char*>(d), size); }
    } w;
    n.print(w, "", pugi::format_raw);
    return w.s;
}

class XmlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StaticData::Facade::Instance().SetDependency(std::make_unique<RecordingDependency>(channels));
    }
    void TearDown() override {
        StaticData::StaticDataUtility::EndLogRecord();
        StaticData::Facade::Instance().ResetForTests();
    }
    // Parses a fixture the way data files are loaded; fails the test on a parse error.
    std::unique_ptr<pugi::xml_document> Parse(const std::string& text, bool keepComments = false) {
        auto r = StaticData::LoadXmlDocument(text, "fixture", keepComments);
        EXPECT_TRUE(r) << r.error;
        return std::move(r.document);
    }
    std::vector<std::string>& Designer() { return channels->designer; }
    std::vector<std::string>& Warnings() { return channels->warnings; }

    std::shared_ptr<Channels> channels = std::make_shared<Channels>();
};

}  // namespace XmlTest
