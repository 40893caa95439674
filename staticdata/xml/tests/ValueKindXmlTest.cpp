/*
 * Checks how the small value types (vectors, colour, quaternion, international text) are written
 * as XML elements and read back. Each test builds or parses a tiny document, calls
 * StaticDataSummary::Write or Read, and compares the result with literal text or field values.
 * Problems found while reading end up as messages in the list returned by Designer(), whose order
 * is compared too. That list grows across reads within a test, so it is cleared before a second
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "platform/Exception.h"
#include "staticdata/StaticDataSummary.h"

namespace {

using StaticData::StaticDataSummary;
using XS = StaticData::XmlSerializerUtility;
using XmlTest::Text;

class ValueKindXmlTest : public XmlTest::XmlFixture {};

TEST_F(ValueKindXmlTest, WritesOneElementWithTypeAndComponents) {
    pugi::xml_document doc;
    pugi::xml_node root = XS::CreateElement(doc, doc, "r");
    // Square brackets are dropped from the name to get the element name: "pos[0]" becomes pos0 and
    // "[v]" becomes v.
    StaticDataSummary::Write(doc, root, StaticData::Vector3(1, 0.5f, -2), "pos[0]");
    StaticDataSummary::Write(doc, root, StaticData::Color(0.15f, 1e7f, 0, 1), "tint");
    StaticDataSummary::Write(doc, root, StaticData::Quaternion(0, 0, 0, 1), "rot");
    // Negative zero is expected as plain 0, and small values in the form 1E-05, with a capital E
    // and a two-digit exponent.
    StaticDataSummary::Write(doc, root, StaticData::Vector2(-0.0f, 1e-5f), "[v]");
    StaticDataSummary::Write(doc, root, StaticData::Vector4(1, 2, 3, 4), "v4");
    StaticDataSummary::Write(doc, root, StaticData::InternationalText(-42), "name");
    std::vector<std::string> got;
    for (pugi::xml_node c : root.children()) got.push_back(Text(c));
    const std::vector<std::string> want = {
        R"(<pos0 Type="Vector3"><x>1</x><y>0.5</y><z>-2</z></pos0>)",
        R"(<tint Type="Color"><r>0.15</r><g>1E+07</g><b>0</b><a>1</a></tint>)",
        R"(<rot Type="Quaternion"><x>0</x><y>0</y><z>0</z><w>1</w></rot>)",
        R"(<v Type="Vector2"><x>0</x><y>1E-05</y></v>)",
        R"(<v4 Type="Vector4"><x>1</x><y>2</y><z>3</z><w>4</w></v4>)",
        R"(<name Type="InternationalText"><ID>-42</ID></name>)",
    };
    EXPECT_EQ(got, want);

    // Without its brackets this name is empty, so Write throws. The count of 6 below shows that no
    // partial element was left in the root.
    EXPECT_THROW(StaticDataSummary::Write(doc, root, StaticData::Vector2(1, 2), "[]"), Platform::ArgumentException);
    EXPECT_EQ(XS::GetChildrenNum(root), 6);
}

TEST_F(ValueKindXmlTest, WrittenValuesReadBack) {
    pugi::xml_document doc;
    pugi::xml_node root = XS::CreateElement(doc, doc, "r");
    // The components are compared with exact equality below, so the written text must carry enough
    // digits to restore the same float.
    const StaticData::Color c(0.1f, -3.25f, 1e-7f, 123.5f);
    StaticDataSummary::Write(doc, root, c, "c");
    // The largest int32 value would not survive a detour through float, which rounds it to
    // 2147483648.
    StaticDataSummary::Write(doc, root, StaticData::InternationalText(2147483647), "t");
    StaticData::Color back(9, 9, 9, 9);
    StaticDataSummary::Read(root.child("c"), back);
    EXPECT_EQ(back.r, c.r);
    EXPECT_EQ(back.g, c.g);
    EXPECT_EQ(back.b, c.b);
    EXPECT_EQ(back.a, c.a);
    StaticData::InternationalText t;
    StaticDataSummary::Read(root.child("t"), t);
    EXPECT_EQ(t.ID, 2147483647);
    EXPECT_TRUE(Designer().empty());
}

TEST_F(ValueKindXmlTest, MissingChildrenReadAsZeroWithOneMessageEach) {
    // The element claims to be a Vector3, yet the messages name Quaternion: the C++ type of the
    // target decides. The unknown child is ignored without a message.
    auto doc = Parse(R"(<q Type="Vector3"><other>5</other></q>)");
    StaticData::Quaternion q(1, 2, 3, 4);
    StaticDataSummary::Read(doc->document_element(), q);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    EXPECT_EQ(q.w, 0);
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为Quaternion 的字段 x 的XML数据不存在. ",
                              "类型为Quaternion 的字段 y 的XML数据不存在. ",
                              "类型为Quaternion 的字段 z 的XML数据不存在. ",
                              "类型为Quaternion 的字段 w 的XML数据不存在. ",
                          }));
}

TEST_F(ValueKindXmlTest, EachComponentIsTrimmedParsedOrReported) {
    auto doc = Parse("<v><y>abc</y><x> 2.5\n </x><z>  </z><x>7</x></v>");
    // Starting from 9 shows that a bad or blank component is overwritten with 0 instead of keeping
    // its old value.
    StaticData::Vector3 v(9, 9, 9);
    StaticDataSummary::Read(doc->document_element(), v);
    EXPECT_EQ(v.x, 2.5f);  // the first x counts
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为Vector3 的字段 y 的数据格式不对. ",
                              "类型为Vector3 的字段 z 的XML数据里面是空的,没有写数据.  ",
                          }));

    Designer().clear();
    // An ID must be a plain integer: "1e3" gives neither 1000 nor 1, but 0 and a format message.
    auto id = Parse("<t><ID>1e3</ID></t>");
    StaticData::InternationalText t(5);
    StaticDataSummary::Read(id->document_element(), t);
    EXPECT_EQ(t.ID, 0);
    EXPECT_EQ(Designer(), std::vector<std::string>{"类型为InternationalText 的字段 ID 的数据格式不对. "});
}

TEST_F(ValueKindXmlTest, NullNodeGivesZerosSilently) {
    StaticData::Vector4 v(1, 2, 3, 4);
    // A null node differs from an element lacking its children: the values still become zero, but
    // nothing is reported.
    StaticDataSummary::Read(pugi::xml_node(), v);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.w, 0);
    StaticData::InternationalText t(3);
    StaticDataSummary::Read(pugi::xml_node(), t);
    EXPECT_EQ(t.ID, 0);
    EXPECT_TRUE(Designer().empty());
}

TEST_F(ValueKindXmlTest, RecordPrefixLeadsEveryMessage) {
    // The prefix stays in force for the read that follows and is put in front of the type name in
    // each message.
    StaticData::StaticDataUtility::BeginLogRecord("类型为StaticData.SceneConfig.  ");
    auto doc = Parse("<c><r>1</r><g>x</g><b/></c>");
    StaticData::Color c;
    StaticDataSummary::Read(doc->document_element(), c);
    EXPECT_EQ(Designer(), (std::vector<std::string>{
                              "类型为StaticData.SceneConfig.  类型为Color 的字段 g 的数据格式不对. ",
                              "类型为StaticData.SceneConfig.  类型为Color 的字段 b 的XML数据里面是空的,没有写数据.  ",
                              "类型为StaticData.SceneConfig.  类型为Color 的字段 a 的XML数据不存在. ",
                          }));
}

}  // namespace
