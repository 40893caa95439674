// Every class, filled with values the text form keeps: XML and back, binary and back, and the
// same text again.
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "staticdata/BinaryFileReader.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/BinaryWriter.h"
#include "staticdata/fixtures/RecordCompare.h"
#include "staticdata/fixtures/RecordFiller.h"

namespace {

using namespace StaticData;
using XS = XmlSerializerUtility;

class XmlRoundTripTest : public XmlTest::XmlFixture {};

// Uses a fresh document for each call, so two results can be compared as whole strings and the
// record is the root's first child, where the test looks for it.
std::string WriteAlone(const IStaticData& record) {
    pugi::xml_document doc;
    pugi::xml_node root = XS::CreateElement(doc, doc, "Records");
    StaticDataSummary::Write(doc, root, &record, "");
    return SaveXmlDocument(doc);
}

TEST_F(XmlRoundTripTest, FilledRecordsOfEveryClassSurviveBothForms) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        Fixtures::RecordFiller filler(seed);
        for (const ClassInfo* cls : StaticDataSummary::Registry()) {
            SCOPED_TRACE(std::string(cls->name) + " seed " + std::to_string(seed));
            // Stays untouched as the reference for both comparisons below.
            const auto record = filler.Filled(*cls);
            const std::string text = WriteAlone(*record);

            auto loaded = LoadXmlDocument(text, cls->name);
            ASSERT_TRUE(loaded) << loaded.error;
            std::shared_ptr<IStaticData> back;
            StaticDataSummary::Read(loaded.document->document_element().first_child(), back, cls->name);
            std::string where;
            EXPECT_TRUE(Fixtures::RecordsEqual(record.get(), back.get(), &where)) << where;
            // The message is evaluated only if the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(Designer().empty()) << Designer().front();
            EXPECT_TRUE(Warnings().empty());
            // After a failure, this keeps one class's messages from failing the classes after it.
            Designer().clear();

            std::vector<uint8_t> bytes(8, 0);  // an empty header: no types, no titles
            // Encodes the record read from XML, not the original, so the binary result has passed
            // through both forms before it is compared.
            const auto encoded = Fixtures::EncodeRecord(back.get());
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
            auto reader = BinaryFileReader::FromBytes(std::move(bytes));
            ASSERT_TRUE(reader->BeginRead());
            const auto binary = StaticDataSummary::ReadRecord(*reader, *cls);
            EXPECT_TRUE(Fixtures::RecordsEqual(record.get(), binary.get(), &where)) << where;

            // Writing again must give identical text, which also catches differences in form that
            // a comparison of values would not show.
            EXPECT_EQ(WriteAlone(*back), text);
        }
    }
}

}  // namespace
