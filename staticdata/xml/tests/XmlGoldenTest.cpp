// The written form of chosen records, byte for byte against reviewed documents in golden/.
// A test run never rewrites them: a difference leaves the output beside the build for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "XmlTestSupport.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/RecordCompare.h"
#include "staticdata/fixtures/RecordFiller.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

// Makes a new filler for each call, so no filler state passes from one golden record to the next
// and each row can be changed alone.
std::shared_ptr<IStaticData> FilledAs(const ClassInfo& cls, uint32_t seed, int depth) {
    return Fixtures::RecordFiller(seed, depth).Filled(cls);
}

// Every kind of effect, and a sub-caster that holds a sub-caster that holds a damage effect.
std::shared_ptr<IStaticData> EveryEffect() {
    Fixtures::RecordFiller filler(11, 2);
    auto list = std::static_pointer_cast<EffectListTemplate>(filler.Filled(EffectListTemplate::Class()));
    // Replaces whatever the filler put there with an empty array, so the list holds just the
    // effects pushed below.
    list->effects.emplace();
    // The registry decides which effects are written and in what order. Adding, removing or moving
    // an effect class therefore changes the expected EffectListTemplate.xml.
    for (const ClassInfo* cls : StaticDataSummary::Registry())
        if (cls->IsA(EffectTemplate::Class()))
            list->effects->push_back(std::static_pointer_cast<EffectTemplate>(filler.Filled(*cls)));
    auto outer = std::static_pointer_cast<SubCasterEffectTemplate>(filler.Filled(SubCasterEffectTemplate::Class()));
    auto inner = std::static_pointer_cast<SubCasterEffectTemplate>(filler.Filled(SubCasterEffectTemplate::Class()));
    // Assigning whole arrays drops the filler's own children, which fixes the nesting at outer,
    // inner, damage effect.
    inner->createEffects = std::vector<std::shared_ptr<EffectTemplate>>{
        std::static_pointer_cast<EffectTemplate>(filler.Filled(DamageEffectTemplate::Class()))};
    outer->createEffects = std::vector<std::shared_ptr<EffectTemplate>>{inner};
    list->effects->push_back(outer);
    return list;
}

struct Golden {
    const char* file;
    // A function rather than a record, so each record is built when its row is reached in the
    // test.
    std::function<std::shared_ptr<IStaticData>()> make;
    std::vector<std::string> readMessages;  // what reading the document sends
};

std::vector<Golden> Goldens() {
    // The inner lambda copies seed and depth but keeps a reference to the class descriptor. It is
    // called after Goldens has returned, so the descriptor must outlive the table.
    auto filled = [](const ClassInfo& cls, uint32_t seed, int depth = 2) {
        return [&cls, seed, depth] { return FilledAs(cls, seed, depth); };
    };
    // A new ConfigTest has an empty charTest, so reading its document sends the one message of the
    // first row. The filled records are expected to read back without messages.
    return {
        {"ConfigTest.default.xml", [] { return std::make_shared<ConfigTest>(); },
         {"类型为StaticData.ConfigTest 的字段 charTest 的XML数据里面是空的,没有写数据.  "}},
        {"ConfigTest.filled.xml", filled(ConfigTest::Class(), 1), {}},
        {"ConfigArrayTest.xml", filled(ConfigArrayTest::Class(), 2), {}},
        {"TestTemplate.xml", filled(TestTemplate::Class(), 3), {}},
        {"GameConfig.xml", filled(GameConfig::Class(), 4), {}},
        {"MonsterTemplate.xml", filled(MonsterTemplate::Class(), 5), {}},
        {"PlayerDataTemplate.xml", filled(PlayerDataTemplate::Class(), 6), {}},
        {"SkillTemplate.xml", filled(SkillTemplate::Class(), 7), {}},
        {"PassiveSkillTemplate.xml", filled(PassiveSkillTemplate::Class(), 8), {}},
        {"BuffTemplate.xml", filled(BuffTemplate::Class(), 9), {}},
        {"EffectListTemplate.xml", EveryEffect, {}},
        {"GfxDataTemplate.xml", filled(GfxDataTemplate::Class(), 12), {}},
        {"ShaderTonemappingColorGradingTemplate.xml", filled(ShaderTonemappingColorGradingTemplate::Class(), 13, 4), {}},
        {"WeaponTemplate.xml", filled(WeaponTemplate::Class(), 14), {}},
    };
}

class XmlGoldenTest : public XmlTest::XmlFixture {};

TEST_F(XmlGoldenTest, WrittenDocumentsEqualTheReviewedOnes) {
    for (const auto& g : Goldens()) {
        SCOPED_TRACE(g.file);
        const auto record = g.make();
        pugi::xml_document doc;
        // Must carry the same name as the one given to WriteDocument below, since the tree built
        // by hand and the one-call path are compared as text.
        pugi::xml_node root = XS::CreateElement(doc, doc, "Records");
        StaticDataSummary::Write(doc, root, record.get(), "");
        const std::string written = SaveXmlDocument(doc);
        const IStaticData* one[] = {record.get()};
        EXPECT_EQ(StaticDataSummary::WriteDocument("Records", one), written);

        std::ifstream in(std::filesystem::path(VANTOR_XML_GOLDEN) / g.file, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        // A golden file that cannot be opened takes the same path as one that differs, so the
        // document for a new row is also left in the output folder.
        if (!in || golden.str() != written) {
            std::filesystem::create_directories(VANTOR_XML_ACTUAL);
            std::ofstream(std::filesystem::path(VANTOR_XML_ACTUAL) / g.file, std::ios::binary) << written;
            ADD_FAILURE() << "differs from golden/" << g.file << "; the output is in " << VANTOR_XML_ACTUAL;
            // Skips the reading half for this row, as its golden text is not the written text. The
            // failure is not fatal, so the other rows still run.
            continue;
        }

        // Drops the messages of earlier rows, so the comparison at the end sees just those of this
        // read.
        Designer().clear();
        auto loaded = LoadXmlDocument(golden.str(), g.file);
        ASSERT_TRUE(loaded) << loaded.error;
        // The record is the first child of the root, and its Type attribute picks the class to
        // read.
        pugi::xml_node element = loaded.document->document_element().first_child();
        std::shared_ptr<IStaticData> back;
        StaticDataSummary::Read(element, back, element.attribute("Type").value());
        std::string where;
        EXPECT_TRUE(Fixtures::RecordsEqual(record.get(), back.get(), &where)) << where;
        // Compares the whole list, so an extra message or a changed order fails too.
        EXPECT_EQ(Designer(), g.readMessages);
    }
}

}  // namespace
