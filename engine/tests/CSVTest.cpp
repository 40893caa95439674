/*
 * Checks CSV reading from in-memory bytes and CSV writing to a temporary file. ReadAll collects
 * rows until the reader reports the end, and Written returns the raw bytes of one written row. The
 * writer's table feeds its output back through ReadAll, so the two sides must agree on quoting.
 */
#include "engine/CSVReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using VantorEngine::CSVReader;
using VantorEngine::CSVWriter;
using VantorEngine::MemoryStream;
using Row = std::vector<std::string>;

// Q stands for the quote character in the tables below.
std::string Q(std::string s) {
    for (char& c : s) {
        if (c == 'Q') c = '"';
    }
    return s;
}

std::vector<Row> ReadAll(const std::string& text) {
    MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    CSVReader reader(stream);
    std::vector<Row> rows;
    Row items;
    while (reader.ReadRow(items, true)) rows.push_back(items);
    // Disposing the reader must also close the stream it was given.
    reader.Dispose();
    EXPECT_TRUE(stream.IsClosed());
    return rows;
}

TEST(CSVReaderTest, ReadingTable) {
    // A trailing comma adds no field, so "a,b," gives two, but a quoted empty field at the end
    // does count. Text between a closing quote and the next comma is dropped, and an unclosed
    // quote runs to the end of the line.
    const std::pair<std::string, Row> cases[] = {
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {Q("Qx,yQ,z"), {"x,y", "z"}},
        {Q("Qsay QQhiQQQ"), {Q("say QhiQ")}},
        {Q("QabQcd,e"), {"ab", "e"}},
        {Q("Qab"), {"ab"}},
        {",", {""}},
        {"a, b", {"a", " b"}},
        {Q("QQ"), {""}},
        {Q("a,QQ"), {"a", ""}},
        {Q("aQb,c"), {Q("aQb"), "c"}},  // a quote inside a field is ordinary
    };
    for (const auto& [line, fields] : cases) {
        auto rows = ReadAll(line + "\n");
        ASSERT_EQ(rows.size(), 1u) << line;
        EXPECT_EQ(rows[0], fields) << line;
    }
}

TEST(CSVReaderTest, LinesAndEndOfData) {
    EXPECT_EQ(ReadAll("a\r\nb\rc\nd"), (std::vector<Row>{{"a"}, {"b"}, {"c"}, {"d"}}));
    EXPECT_EQ(ReadAll("a\n\nb\n"), (std::vector<Row>{{"a"}}));  // an empty line ends the data
    EXPECT_EQ(ReadAll(""), std::vector<Row>{});
    // The literal is split because the f of "first" would otherwise be read as another hex digit
    // of the escape. The byte-order mark must not end up in the first field.
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF" "first,x\n"), (std::vector<Row>{{"first", "x"}}));
    // The length 8 is given because the text contains zero bytes, where a plain C string would
    // end.
    EXPECT_EQ(ReadAll(std::string("\xFF\xFE" "a\0,\0b\0", 8)), (std::vector<Row>{{"a", "b"}}));  // UTF-16LE
}

TEST(CSVReaderTest, AppendsWithoutClearing) {
    const std::string text = "a\nb,c\n";
    MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    CSVReader reader(stream);
    Row items{"kept"};
    ASSERT_TRUE(reader.ReadRow(items, false));
    ASSERT_TRUE(reader.ReadRow(items, false));
    EXPECT_EQ(items, (Row{"kept", "a", "b", "c"}));
    EXPECT_FALSE(reader.ReadRow(items, true));
    EXPECT_EQ(items.size(), 4u);  // nothing read, nothing cleared
}

class CSVWriterTest : public TestSupport::EngineTest {
protected:
    // Takes a copy so that WriteRow can't alter the table row compared later. The writer is
    // disposed before the file is read back, and binary mode keeps line ends as written.
    std::string Written(Row row) {
        const std::string path = dir_.path() + "/out.csv";
        CSVWriter writer(path);
        writer.WriteRow(row, true);
        writer.Dispose();
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    TestSupport::TempDir dir_;
};

TEST_F(CSVWriterTest, WritingTableAndRoundTrip) {
    // An empty field is quoted because a bare one at the end of a row would be lost on reading.
    const std::pair<Row, std::string> cases[] = {
        {{"a,b", "c"}, Q("Qa,bQ,c\n")},
        {{Q("say QhiQ")}, Q("Qsay QQhiQQQ\n")},
        {{"", "x"}, Q("QQ,x\n")},
        {{"a", ""}, Q("a,QQ\n")},
        {{""}, Q("QQ\n")},
        {{" padded ", "plain"}, " padded ,plain\n"},
        {{"caf\xC3\xA9"}, "caf\xC3\xA9\n"},
        // At the start of a file, U+FEFF unquoted would read back as the byte-order mark.
        {{"\xEF\xBB\xBF" "a", "b"}, Q("Q\xEF\xBB\xBF" "aQ,b\n")},
    };
    for (const auto& [row, line] : cases) {
        const std::string text = Written(row);
        EXPECT_EQ(text, line);
        auto back = ReadAll(text);
        ASSERT_EQ(back.size(), 1u) << line;
        EXPECT_EQ(back[0], row) << line;
    }
    // An empty row writes not even a line break, since a blank line would end the data for the
    // reader.
    EXPECT_EQ(Written({}), "");
}

TEST_F(CSVWriterTest, ALineBreakIsRefusedWholeRow) {
    const std::string path = dir_.path() + "/refused.csv";
    CSVWriter writer(path);
    Row good{"a", "b"};
    writer.WriteRow(good, false);
    EXPECT_EQ(good.size(), 2u);
    // The first field is valid, yet it must not reach the file either: a row is written whole or
    // not at all.
    Row bad{"ok", "two\nlines"};
    EXPECT_THROW(writer.WriteRow(bad, true), Platform::ArgumentException);
    Row cr{"x\ry"};
    EXPECT_THROW(writer.WriteRow(cr, true), Platform::ArgumentException);
    writer.Dispose();
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "a,b\n");
}

}  // namespace
