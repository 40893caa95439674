/*
 * Tests the XML layer below the record reader and writer: loading text into a document, the node
 * helpers, and saving. Most tests parse a short literal, call the helpers on its root and compare
 * nodes or text; the loading tests look at the result object instead, which holds either a
 * document or an error with source name, line and column. Two kinds of answer to bad input are
 * kept apart throughout: lookups that find nothing return a null node, while wrong arguments
 * throw, in some cases after a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"
#include "platform/Exception.h"

namespace {

using StaticData::LoadXmlDocument;
using StaticData::SaveXmlDocument;
using XS = StaticData::XmlSerializerUtility;

class XmlDocumentTest : public XmlTest::XmlFixture {};

TEST_F(XmlDocumentTest, ChildrenOfEveryKindAndCommentsOnlyWhenKept) {
    // The blanks between the tags are no children, so the count is 2 with the comment kept and 1
    // without it.
    const std::string text = "<a> <b>1</b> <!--c--> </a>";
    auto kept = Parse(text, true);
    pugi::xml_node a = kept->document_element();
    ASSERT_EQ(XS::GetChildrenNum(a), 2);
    EXPECT_EQ(XS::GetInnerText(a), "1");
    pugi::xml_node comment = XS::GetChildrenNode(a, 1);
    EXPECT_EQ(comment.type(), pugi::node_comment);
    EXPECT_EQ(XS::GetInnerText(comment), "c");
    EXPECT_EQ(XS::GetChildrenNode(a, "#comment"), comment);
    // An index past the end or below zero gives a null node and does not throw. A lookup by name
    // in a null node does the same, unlike GetChildrenNum, which throws for one.
    EXPECT_FALSE(XS::GetChildrenNode(a, 2));
    EXPECT_FALSE(XS::GetChildrenNode(a, -1));
    EXPECT_EQ(XS::GetChildrenNode(a, "b"), XS::GetChildrenNode(a, 0));
    EXPECT_FALSE(XS::GetChildrenNode(a, "B"));
    EXPECT_FALSE(XS::GetChildrenNode(pugi::xml_node(), "b"));

    auto file = Parse(text);
    EXPECT_EQ(XS::GetChildrenNum(file->document_element()), 1);
}

TEST_F(XmlDocumentTest, NamesOfAKnownLengthMatchWholeAndExactly) {
    // Lengths on both sides of the four-byte steps; a name that is a prefix of the other matches
    // neither way, and text goes by "#text".
    auto doc = Parse("<r><abc/><abcd/><abcde/><abcdefgh/><abcdefghi/>t</r>");
    const pugi::xml_node r = doc->document_element();
    struct Case {
        int child;
        std::string_view name;
        bool same;
    };
    // The first number is the child's index; 5 is the text node. "abcx" differs from abcd in the
    // last byte of a full step, "abcdx" from abcde in the byte after one, and "xbcdefgh" in the
    // first of two steps, so a comparison that skips any of these parts fails here.
    const Case cases[] = {
        {0, "abc", true},       {0, "ab", false},        {0, "abcd", false},     {1, "abcd", true},
        {1, "abc", false},      {1, "abcx", false},      {1, "abcde", false},    {2, "abcde", true},
        {2, "abcdx", false},    {3, "abcdefgh", true},   {3, "abcdefg", false},  {3, "abcdefghi", false},
        {3, "xbcdefgh", false}, {4, "abcdefghi", true},  {4, "abcdefgh", false}, {4, "abcdefghx", false},
        {5, "#text", true},     {5, "t", false},         {0, "ABC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XS::NameEquals(XS::GetChildrenNode(r, c.child), c.name.data(), c.name.size()), c.same)
            << c.child << " " << c.name;
    // A null node matches no name, and asking is allowed.
    EXPECT_FALSE(XS::NameEquals(pugi::xml_node(), "abc", 3));
}

TEST_F(XmlDocumentTest, InnerTextJoinsTextAndCharacterDataTrimmed) {
    // U+3000 and U+00A0 are white space too; the comment's text is left out.
    auto doc = Parse("<a>\xE3\x80\x80 x<![CDATA[ y]]><!--z--><b>w<c>v</c> </b>\xC2\xA0</a>", true);
    pugi::xml_node a = doc->document_element();
    // Only the two ends of the joined text are trimmed. The blank before y lies inside once the
    // pieces are joined, so it stays; the blanks around U+3000 and U+00A0 go.
    EXPECT_EQ(XS::GetInnerText(a), "x ywv");
    EXPECT_FALSE(XS::IsInnerTextEmpty(a));

    // U+2003, a comment and a CDATA section of blanks: the element has children, yet counts as
    // empty, in agreement with GetInnerText.
    auto blank = Parse("<a> <b>\xE2\x80\x83</b><!--text--><![CDATA[  ]]></a>", true);
    EXPECT_EQ(XS::GetInnerText(blank->document_element()), "");
    EXPECT_TRUE(XS::IsInnerTextEmpty(blank->document_element()));
}

TEST_F(XmlDocumentTest, DoctypeSkippedAndOnlyBuiltInEntitiesExpanded) {
    auto doc = Parse("<!DOCTYPE a><a>&lt;&amp;&#20013;&#x41;</a>");
    // 20013 is U+4E2D and hexadecimal 41 is A. The literal is split because a hex escape takes in
    // every hex digit that follows, and A is one.
    EXPECT_EQ(XS::GetInnerText(doc->document_element()), "<&\xE4\xB8\xAD" "A");
}

TEST_F(XmlDocumentTest, CreateElementRefusesNamesThatAreNoXmlNames) {
    pugi::xml_document doc;
    pugi::xml_node root = XS::CreateElement(doc, doc, "root");
    // Covers the empty name, wrong first characters, forbidden characters inside, and a byte that
    // is not UTF-8.
    for (const char* bad : {"", "1a", "a b", "-a", "a>b", "\xFF"}) {
        EXPECT_THROW(XS::CreateElement(doc, root, bad), Platform::ArgumentException) << bad;
    }
    // A refused name must not leave a half-made element behind.
    EXPECT_FALSE(root.first_child());
    // The dotted names and the one with underscores are of the kind the record writer gives to
    // array items.
    for (const char* good : {"x", "_1", "a-b.c", "StaticData.TestStruct", "System.Int32__", "\xE4\xB8\xAD"}) {
        EXPECT_EQ(std::string(XS::CreateElement(doc, root, good).name()), good);
    }
    EXPECT_EQ(XS::GetChildrenNum(root), 6);

    pugi::xml_document other;
    // The parent has to belong to the document that is passed in. A null parent is reported by a
    // different exception type than a foreign one.
    EXPECT_THROW(XS::CreateElement(other, root, "x"), Platform::ArgumentException);
    EXPECT_THROW(XS::CreateElement(doc, pugi::xml_node(), "x"), Platform::NullReferenceException);
}

TEST_F(XmlDocumentTest, AddAttributeSetsOneAttributePerName) {
    pugi::xml_document doc;
    pugi::xml_node e = XS::CreateElement(doc, doc, "e");
    XS::AddAttribute(doc, e, "Type", "A");
    // A second value for the same name replaces the first, as XML forbids repeated attributes.
    // Names are case-sensitive, so "type" is another attribute.
    XS::AddAttribute(doc, e, "Type", "B");
    XS::AddAttribute(doc, e, "type", "c");
    ASSERT_EQ(std::distance(e.attributes_begin(), e.attributes_end()), 2);
    EXPECT_STREQ(e.attribute("Type").value(), "B");
    EXPECT_STREQ(e.attribute("type").value(), "c");

    // On a null node this only warns and carries on, whereas the other changing helpers throw.
    XS::AddAttribute(doc, pugi::xml_node(), "Type", "X");
    EXPECT_EQ(Warnings(), std::vector<std::string>{"xml node is null! adding attribute:Type=X"});
}

TEST_F(XmlDocumentTest, SetInnerTextReplacesTheContent) {
    auto doc = Parse("<a>old<b>x</b><!--c--></a>", true);
    pugi::xml_node a = doc->document_element();
    // Elements and comments go as well as the old text, and the new text is stored untrimmed;
    // trimming happens only in GetInnerText.
    XS::SetInnerText(a, "  new text ");
    ASSERT_EQ(XS::GetChildrenNum(a), 1);
    EXPECT_STREQ(a.first_child().value(), "  new text ");
    // Empty text leaves no text node at all, so the element looks like one that was never filled.
    XS::SetInnerText(a, "");
    EXPECT_EQ(XS::GetChildrenNum(a), 0);
}

TEST_F(XmlDocumentTest, NullNodesWarnWithThePrefixThenFail) {
    // Sets the prefix that the warnings below are expected to start with.
    StaticData::StaticDataUtility::BeginLogRecord("类型为X.  ");
    EXPECT_THROW(XS::SetInnerText(pugi::xml_node(), "abc"), Platform::NullReferenceException);
    EXPECT_THROW(XS::GetInnerText(pugi::xml_node()), Platform::NullReferenceException);
    EXPECT_THROW(XS::GetChildrenNum(pugi::xml_node()), Platform::NullReferenceException);
    EXPECT_THROW(XS::AppendChild(pugi::xml_node(), pugi::xml_node()), Platform::NullReferenceException);
    // Four calls fail but only two warnings appear, so not every helper logs before it throws.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"类型为X.  xml node:content=abc is null!", "类型为X.  xml node is null!"}));
}

TEST_F(XmlDocumentTest, AppendChildMovesANodeWithinItsDocument) {
    auto doc = Parse("<r><a/><b><c/></b></r>");
    pugi::xml_node r = doc->document_element();
    // The node is moved, not copied: r drops from two children to one. A node of another document
    // cannot be moved this way and is refused.
    XS::AppendChild(r.child("b"), r.child("a"));
    EXPECT_EQ(XS::GetChildrenNum(r), 1);
    EXPECT_STREQ(r.child("b").last_child().name(), "a");

    pugi::xml_document other;
    pugi::xml_node foreign = XS::CreateElement(other, other, "f");
    EXPECT_THROW(XS::AppendChild(r, foreign), Platform::InvalidOperationException);
}

TEST_F(XmlDocumentTest, SubElementsAreElementsOnly) {
    auto doc = Parse("<a><b>1</b>text<b>2</b><c/></a>");
    pugi::xml_node a = doc->document_element();
    EXPECT_STREQ(XS::GetSubElement(a, "b").text().get(), "1");
    EXPECT_FALSE(XS::GetSubElement(a, "#text"));
    // The index counts children of every kind. Index 1 is the text node, which is no element and
    // so gives null, and c is found at 3, not 2.
    EXPECT_FALSE(XS::GetSubElement(a, 1));
    EXPECT_STREQ(XS::GetSubElement(a, 3).name(), "c");
    auto bs = XS::GetSubElements(a, "b");
    ASSERT_TRUE(bs);
    ASSERT_EQ(bs->size(), 2u);
    EXPECT_STREQ((*bs)[1].text().get(), "2");
    // A matching child that is no element still takes a place in the list, as a null node, so
    // callers must check the entries.
    auto texts = XS::GetSubElements(a, "#text");
    ASSERT_TRUE(texts && texts->size() == 1);
    EXPECT_FALSE((*texts)[0]);
    // No match among existing children gives an empty list, while a node without children, or a
    // null node, gives no list at all. Callers have to test the result before using it.
    EXPECT_TRUE(XS::GetSubElements(a, "none") && XS::GetSubElements(a, "none")->empty());
    EXPECT_FALSE(XS::GetSubElements(a.child("c"), "b"));
    EXPECT_FALSE(XS::GetSubElements(pugi::xml_node(), "b"));
}

TEST_F(XmlDocumentTest, LoadFailureNamesSourceLineAndColumn) {
    auto r = LoadXmlDocument("<a>\n  <b></a>", "items.xml");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.document);
    // In the second line, two blanks, "<b>" and "</" fill columns 1 to 7, which puts the a at 8.
    EXPECT_EQ(r.error.rfind("items.xml:2:8: ", 0), 0u) << r.error;  // at the "a" of "</a>"
    // Columns count characters, not bytes.
    EXPECT_EQ(LoadXmlDocument("<a>\xE4\xB8\xAD\xE4\xB8\xAD<b></a>", "u.xml").error.rfind("u.xml:1:11: ", 0), 0u);
    // The error has to stay on one line so that it can go into a log as a single entry.
    EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 0);
    EXPECT_FALSE(LoadXmlDocument("", "empty.xml"));
}

TEST_F(XmlDocumentTest, DocumentsAreDecodedOnceAndNothingBesideTheRootIsDropped) {
    using namespace std::string_literals;
    // Puts the low byte of each unit first, and the mark FF FE in front if asked, so the test data
    // does not depend on the machine's byte order.
    auto utf16le = [](std::u16string_view s, bool bom) {
        std::string out = bom ? "\xFF\xFE"s : ""s;
        for (char16_t u : s) out += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: loads, and the root's text is `root`
        std::string root = {};
    };
    // Places refer to the text as it was given. In "<r>&amp;&amp;\xC3\xA9&#x41;</s>" the
    // references count at full length and the two-byte letter as one: 3 + 10 + 1 + 6 + 2 puts the
    // s at column 23. Literals with a NUL in them need the s suffix, as a plain literal would end
    // there.
    const std::vector<Case> cases = {
        {"two roots", "<Records/>\n<Records/>\n", "t.xml:2:1: a second root element <Records>: a document has one"},
        {"text after the root", "<Records>1</Records>\n  tail\n", "t.xml:2:3: text outside the root element"},
        {"text before the root", "lead<Records/>", "t.xml:1:1: text outside the root element"},
        {"CDATA after the root", "<Records/><![CDATA[x]]>", "t.xml:1:20: text outside the root element"},
        {"NUL and text after the root", "<Records/>\0tail"s,
         "t.xml:1:11: the character U+0000, which an XML document cannot hold"},
        {"NUL as a reference", "<r>a&#0;b</r>", "t.xml:1:5: the character U+0000, which an XML document cannot hold"},
        {"a control as a reference", "<r a=\"&#x1f;\"/>", "t.xml:1:7: the character U+001F, which an XML document cannot hold"},
        {"a raw control", "<r>\x01</r>", "t.xml:1:4: the character U+0001, which an XML document cannot hold"},
        {"a raw control after plain blocks", "<r>" + std::string(45, 'a') + "\x01</r>",
         "t.xml:1:49: the character U+0001, which an XML document cannot hold"},
        {"references in comments and CDATA are text", "<r><!--&#0;--><![CDATA[&#0;]]></r>", "", "&#0;"},
        {"CR as a reference", "<r>a&#13;b\r\nc</r>", "", "a\rb\nc"},
        {"comments and blanks after the root", "<r>x</r>\n<!-- done -->\n\n", "", "x"},
        {"ISO-8859-1 by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>caf\xE9</r>\n", "",
         "caf\xC3\xA9"},
        {"invalid UTF-8", "<r>\n  caf\xE9</r>", "t.xml:2:6: bytes that are no UTF-8"},
        {"an overlong form", "<r>\xC0\xBC</r>", "t.xml:1:4: bytes that are no UTF-8"},
        {"a surrogate in UTF-8", "<r>\xED\xA0\x80</r>", "t.xml:1:4: the character U+D800, which an XML document cannot hold"},
        {"an encoding not read", "<?xml version='1.0' encoding='windows-1252'?><r>\xE9</r>",
         "t.xml:1:31: the encoding \"windows-1252\" is not read: save the document as UTF-8 (or UTF-16, or ISO-8859-1)"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><r>\xC3\xA9</r>", "", "\xC3\xA9"},
        {"UTF-16 with its mark", utf16le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>caf\u00E9 \U0001F600</r>", true),
         "", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"UTF-16 without its mark", utf16le(u"<?xml version=\"1.0\"?><r>x</r>", false), "", "x"},
        {"a lone UTF-16 surrogate", utf16le(u"<r>\n\xD800x</r>", true), "t.xml:2:1: a UTF-16 unit without its pair"},
        {"UTF-32", "\xFF\xFE\0\0<\0\0\0"s, "t.xml:1:1: a UTF-32 document is not read: save it as UTF-8"},
        // The parser rewrites the text it has read (references, line ends, the byte after a
        // name), so places are not counted in what it leaves behind.
        {"a place after rewritten references", "<r>&amp;&amp;\xC3\xA9&#x41;</s>",
         "t.xml:1:23: Start-end tags mismatch"},
        {"a place after rewritten line ends", "<r a=\"&lt;\r\n\"\r\n b='x'>\r\n&amp;\r\n\r\n</s>",
         "t.xml:6:3: Start-end tags mismatch"},
        {"a place after names that end a line", "<r\n>\n<s\n/><t\n></r>", "t.xml:5:4: Start-end tags mismatch"},
        {"text after the root after rewritten line ends", "<r>a\r\nb</r>\r\n\r\n  &amp;",
         "t.xml:4:3: text outside the root element"},
        {"nothing", "", "t.xml:1:1: No document element found"},
        {"only a comment", "<!-- x -->", "t.xml:1:1: No document element found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = LoadXmlDocument(c.text, "t.xml", false);
        // A failed load must give no document, not even the part read before the error, and its
        // message is compared in full.
        if (!c.error.empty()) {
            EXPECT_FALSE(r.document);
            EXPECT_EQ(r.error, c.error);
            continue;
        }
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(XS::GetInnerText(r.document->document_element()), c.root);
    }
}

TEST_F(XmlDocumentTest, SaveWritesDeclarationTwoSpaceIndentAndLf) {
    pugi::xml_document doc;
    pugi::xml_node r = XS::CreateElement(doc, doc, "r");
    XS::SetInnerText(XS::CreateElement(doc, r, "s"), "  a b  ");
    XS::SetInnerText(XS::CreateElement(doc, r, "t"), "\xE4\xB8\xAD<&>");
    XS::CreateElement(doc, r, "e");
    const std::string saved = SaveXmlDocument(doc);
    // Text stands on the same line as its tags, because indentation placed inside s or t would
    // become part of their content.
    EXPECT_EQ(saved,
              "<?xml version=\"1.0\"?>\n<r>\n  <s>  a b  </s>\n  <t>\xE4\xB8\xAD&lt;&amp;&gt;</t>\n  <e />\n</r>\n");
    // Loading the saved text again shows that the blanks at both ends of a value survive the trip.
    auto back = Parse(saved);
    EXPECT_STREQ(back->document_element().child("s").text().get(), "  a b  ");
}

TEST_F(XmlDocumentTest, DeepDocumentsDoNotGrowTheStack) {
    // Deep enough that helpers using one stack frame per level would risk overflowing the stack.
    constexpr int depth = 100000;
    std::string text;
    // Each level takes seven bytes for its two tags; the eighth leaves ample room for the word in
    // the middle.
    text.reserve(depth * 8);
    for (int i = 0; i < depth; ++i) text += "<e>";
    text += "deep";
    for (int i = 0; i < depth; ++i) text += "</e>";
    auto doc = Parse(text);
    pugi::xml_node root = doc->document_element();
    EXPECT_EQ(XS::GetInnerText(root), "deep");
    // The only text sits at the innermost level, so both calls have to go all the way down to
    // answer.
    EXPECT_FALSE(XS::IsInnerTextEmpty(root));
}

}  // namespace
