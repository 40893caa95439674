/*
 * Checks the binary static data reader from the file header down to single values. The tests build
 * a file image in memory, write it to disk or hand its bytes to the reader, call BeginRead to
 * parse the header, then look up a title and decode the record at the position the lookup left.
 * The image holds a type table, a title table and a data area, and title offsets count from the
 * start of that data area. Broken headers, missing files and malformed strings are covered as well
 * as good input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BinaryTestUtil.h"
#include "platform/Exception.h"
#include "staticdata/DataClasses.h"
#include "testsupport/EngineTest.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

namespace {

// Tests share one default path, so a second write within a test replaces the file that an existing
// reader was opened on. Some tests rely on that.
class BinaryFileReaderTest : public TestSupport::EngineTest {
protected:
    std::string Path(const char* name = "binary.raw") { return root() + "/data/" + name; }

    // Writes the image and returns a reader whose header is already parsed. The check is an EXPECT
    // because ASSERT macros can only be used in functions returning void.
    std::unique_ptr<BinaryFileReader> Open(const BinaryFileBuilder& b) {
        SdTest::WriteFile(Path(), b.Build());
        auto r = std::make_unique<BinaryFileReader>(Path());
        EXPECT_TRUE(r->BeginRead());
        return r;
    }
};

std::shared_ptr<FeverConfig> Fever(int32_t id) {
    auto f = std::make_shared<FeverConfig>();
    f->feverBuffID = id;
    return f;
}

// The key is the same for every record, so two encoded records differ in length only through the
// value text. The offset sums below depend on this.
std::shared_ptr<GlobalConstConfig> Const(int32_t id, const char* value) {
    auto c = std::make_shared<GlobalConstConfig>();
    c->ID = id;
    c->key = "k";
    c->value = value;
    return c;
}

}  // namespace

TEST_F(BinaryFileReaderTest, OneFeverConfigFileHasItsDataAreaAtByte36) {
    BinaryFileBuilder b;
    b.AddType("FeverConfig", 5);
    b.AddRecord(Fever(42));
    const auto bytes = b.Build();
    // The type table takes 4 bytes for its count, 4 for the category and 1 + 11 for the name; the
    // title table takes 4 for its count and 12 for one title. That makes 36, and the record adds
    // 5.
    EXPECT_EQ(bytes.size(), 41u);
    EXPECT_EQ(b.DataAreaOffset(), 36u);

    auto r = Open(b);
    EXPECT_EQ(r->DataPos(), 36);
    EXPECT_EQ(r->GetCategory("FeverConfig"), 5);
    EXPECT_EQ(r->GetTypeName(5), "FeverConfig");
    EXPECT_EQ(r->FindConfigTitle("FeverConfig"), 0);  // offset 0 is a hit
    ASSERT_TRUE(r->ReadConfig("FeverConfig"));
    // The title's offset 0 is relative to the data area, so the lookup seeks to 36 + 0.
    EXPECT_EQ(r->Position(), 36);
    std::shared_ptr<IStaticData> rec;
    StaticDataSummary::Read(*r, rec, "FeverConfig");
    ASSERT_NE(As<FeverConfig>(rec), nullptr);
    EXPECT_EQ(As<FeverConfig>(rec)->feverBuffID, 42);
    EXPECT_EQ(r->Remaining(), 0);
    r->EndRead();
    EXPECT_FALSE(r->IsOpen());
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(BinaryFileReaderTest, ConfigLookupIgnoresTheIdAndTemplatesTakeTheFirstEqualTitle) {
    BinaryFileBuilder b;
    b.AddRecord(Const(3, "first"));
    // The title carries ID 77 while the record itself holds 1. ReadConfig still finds it, because
    // a config is looked up by type alone.
    b.AddRecord(Fever(1), RecordOptions{77, std::nullopt});
    b.AddRecord(Const(3, "second"));
    b.AddRecord(Const(4, "four"));
    auto r = Open(b);
    ASSERT_TRUE(r->ReadConfig("FeverConfig"));
    std::shared_ptr<IStaticData> rec;
    StaticDataSummary::Read(*r, rec, "FeverConfig");
    EXPECT_EQ(As<FeverConfig>(rec)->feverBuffID, 1);

    ASSERT_TRUE(r->ReadTemplate("GlobalConstConfig", 3));
    StaticDataSummary::Read(*r, rec, "GlobalConstConfig");
    EXPECT_EQ(As<GlobalConstConfig>(rec)->value, "first");
    ASSERT_TRUE(r->ReadTemplate("GlobalConstConfig", 4));
    StaticDataSummary::Read(*r, rec, "GlobalConstConfig");
    EXPECT_EQ(As<GlobalConstConfig>(rec)->value, "four");
    EXPECT_FALSE(r->ReadTemplate("GlobalConstConfig", 5));
    EXPECT_FALSE(r->ReadConfig("SceneConfig"));
    // A miss is -1, which keeps it distinct from offset 0, the place of the first record.
    EXPECT_EQ(r->FindTemplateTitle("Nope", 3), -1);

    // Both titles with ID 3 are listed, although a lookup by ID reaches only the first.
    EXPECT_EQ(*r->FindTemplateIDs("GlobalConstConfig"), (std::vector<int32_t>{3, 3, 4}));
    const int32_t len = static_cast<int32_t>(EncodeRecord(Const(3, "first").get()).size());
    const int32_t feverLen = static_cast<int32_t>(EncodeRecord(Fever(1).get()).size());
    // The list alternates ID and offset. An offset is the sum of all earlier record lengths,
    // whatever their type, so the Fever record counts too. The final + 1 is there because "second"
    // is one letter longer than "first".
    EXPECT_EQ(*r->FindTemplateTitles("GlobalConstConfig"),
              (std::vector<int32_t>{3, 0, 3, len + feverLen, 4, 2 * len + feverLen + 1}));
    EXPECT_FALSE(r->FindTemplateIDs("Nope").has_value());
}

// Equal IDs under different types, and IDs at the ends of the range, are told apart.
TEST_F(BinaryFileReaderTest, TemplateLookupsKeepTypeAndIdApart) {
    // The values include both int32 limits and neighbours around 0 and 16, where sign handling or
    // rounding in an index would show.
    const int32_t ids[] = {std::numeric_limits<int32_t>::min(), -17, -1, 0, 1, 15, 16, 17, std::numeric_limits<int32_t>::max()};
    BinaryFileBuilder b;
    for (int32_t id : ids) {
        b.AddRecord(Const(id, ("const " + std::to_string(id)).c_str()));
        auto text = std::make_shared<I18nTemplate>();
        text->ID = id;
        text->text_en_us = "text " + std::to_string(id);
        b.AddRecord(text);
    }
    auto r = Open(b);
    std::shared_ptr<IStaticData> rec;
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(r->ReadTemplate("GlobalConstConfig", id));
        StaticDataSummary::Read(*r, rec, "GlobalConstConfig");
        ASSERT_NE(As<GlobalConstConfig>(rec), nullptr);
        EXPECT_EQ(As<GlobalConstConfig>(rec)->value.str(), "const " + std::to_string(id));
        ASSERT_TRUE(r->ReadTemplate("I18nTemplate", id));
        StaticDataSummary::Read(*r, rec, "I18nTemplate");
        ASSERT_NE(As<I18nTemplate>(rec), nullptr);
        EXPECT_EQ(As<I18nTemplate>(rec)->text_en_us.str(), "text " + std::to_string(id));
    }
    // 2 and -16 were never added but lie right beside IDs that were, so a lookup that settles for
    // a near match fails here.
    EXPECT_FALSE(r->ReadTemplate("GlobalConstConfig", 2));
    EXPECT_FALSE(r->ReadTemplate("GlobalConstConfig", -16));
}

// Types numbered densely, with gaps and repeats, or sparsely, whose titles alternate in the
// file and whose categories fall on one place of the lookup's small cache (3, 11, 19): every
// lookup finds the first title of its type and ID, and no other.
TEST_F(BinaryFileReaderTest, TemplateLookupsFindTheFirstTitleWhateverTheNumbering) {
    struct Type {
        const char* name;
        int32_t category;
        std::vector<int32_t> ids;  // in file order; a repeated ID is a second title of it
    };
    // Dense has holes at 4, 6 and 7 and repeats 2; Sparse spans nearly the whole int32 range and
    // repeats 7; AlsoDense is one unbroken run.
    const Type types[] = {
        {"Dense", 3, {1, 2, 3, 5, 2, 8, 9, 10}},
        {"Sparse", 11, {-2000000000, 7, 100000, 2000000000, 7}},
        {"AlsoDense", 19, {100, 101, 102, 103}},
    };
    BinaryFileBuilder b;
    for (const Type& t : types) b.AddType(t.name, t.category);
    // The text names the type, the ID and which copy of that ID it is, so a wrong hit shows
    // exactly which title was taken.
    const auto value = [](const Type& t, int32_t id, int copy) {
        return std::string(t.name) + " " + std::to_string(id) + " " + std::to_string(copy);
    };
    // Round i writes the i-th title of each type, which interleaves them in the file. The bound 8
    // is the length of the longest list, Dense; shorter lists drop out early.
    for (size_t i = 0; i < 8; ++i) {
        for (const Type& t : types) {
            if (i >= t.ids.size()) continue;
            // Counts earlier uses of the same ID. For Dense, the 2 at index 1 gets copy 0 and the
            // 2 at index 4 gets copy 1.
            const int copy = static_cast<int>(std::count(t.ids.begin(), t.ids.begin() + static_cast<ptrdiff_t>(i), t.ids[i]));
            // The payload is a GlobalConstConfig under every type name, which is why the records
            // are decoded as that type below. Only the titles differ in type.
            b.AddRawRecord(t.name, t.ids[i], EncodeRecord(Const(t.ids[i], value(t, t.ids[i], copy).c_str()).get()));
        }
    }
    auto r = Open(b);
    std::shared_ptr<IStaticData> rec;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds the cache filled
        for (const Type& t : types) {
            for (int32_t id : t.ids) {
                SCOPED_TRACE(std::string(t.name) + " " + std::to_string(id));
                ASSERT_TRUE(r->ReadTemplate(t.name, id));
                StaticDataSummary::Read(*r, rec, "GlobalConstConfig");
                ASSERT_NE(As<GlobalConstConfig>(rec), nullptr);
                // Copy 0 is expected even when the loop reaches a repeated ID for the second time.
                EXPECT_EQ(As<GlobalConstConfig>(rec)->value.str(), value(t, id, 0));
            }
        }
        // The misses cover IDs just below and above a range, a hole inside one, and IDs that exist
        // only under another type, such as Dense 100 and AlsoDense 1.
        for (const auto& [name, id] : std::vector<std::pair<const char*, int32_t>>{
                 {"Dense", 0}, {"Dense", 4}, {"Dense", 11}, {"Dense", 100}, {"Sparse", 8},
                 {"Sparse", 0}, {"AlsoDense", 99}, {"AlsoDense", 104}, {"AlsoDense", 1}}) {
            EXPECT_FALSE(r->ReadTemplate(name, id)) << name << " " << id;
        }
    }
}

// A file far larger than the part of it the reader holds in memory at a time: records come out
// the same in any order, among them a text longer than that part and a last record whose
// title understates its length (it is read as far as the file has it).
TEST_F(BinaryFileReaderTest, RecordsOfALargeFileReadTheSameInAnyOrder) {
    constexpr int32_t kCount = 3000;
    // Text lengths vary so that records start at uneven offsets. ID 100 gives 100 % 97 = 3, so 3 *
    // 5 + 1 = 16 letters 'w', then the three-byte character and "100".
    auto value = [](int32_t id) {
        if (id == kCount) return std::string(300 * 1024, 'h');
        if (id == kCount + 1) return std::string("end");
        return std::string(static_cast<size_t>(id % 97) * 5 + 1, static_cast<char>('a' + id % 26)) + "文" +
               std::to_string(id);
    };
    BinaryFileBuilder b;
    for (int32_t id = 0; id <= kCount; ++id) b.AddRecord(Const(id, value(id).c_str()));
    // The title claims a length of 1 for a longer record. It has to be the last one, since later
    // offsets are summed from the declared lengths.
    b.AddRawRecord("GlobalConstConfig", kCount + 1, EncodeRecord(Const(kCount + 1, "end").get()), 1);
    SdTest::WriteFile(Path(), b.Build());

    std::vector<int32_t> forward;
    for (int32_t id = 0; id <= kCount + 1; ++id) forward.push_back(id);
    std::vector<int32_t> backward(forward.rbegin(), forward.rend());
    std::vector<int32_t> strided;
    // 7919 and 3002 share no factor, so the steps visit each ID exactly once while jumping about
    // the file: 0, 1915, 828 and so on.
    for (int32_t i = 0; i <= kCount + 1; ++i) strided.push_back(static_cast<int32_t>((i * 7919L) % (kCount + 2)));
    for (const auto* order : {&forward, &backward, &strided}) {
        // A fresh reader for each order keeps data held from the previous order from hiding a
        // failure.
        BinaryFileReader r(Path());
        ASSERT_TRUE(r.BeginRead());
        std::shared_ptr<IStaticData> rec;
        for (int32_t id : *order) {
            ASSERT_TRUE(r.ReadTemplate("GlobalConstConfig", id)) << id;
            StaticDataSummary::Read(r, rec, "GlobalConstConfig");
            ASSERT_NE(As<GlobalConstConfig>(rec), nullptr) << id;
            ASSERT_EQ(As<GlobalConstConfig>(rec)->value.str(), value(id)) << id;
        }
        // The last record is read again because the backward and strided orders end on a different
        // one, and Remaining depends on the current position.
        ASSERT_TRUE(r.ReadTemplate("GlobalConstConfig", kCount + 1));
        StaticDataSummary::Read(r, rec, "GlobalConstConfig");
        EXPECT_EQ(r.Remaining(), 0);  // it ran on to the end of the file
        r.EndRead();
    }
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(BinaryFileReaderTest, TypeTableEdgeCases) {
    BinaryFileBuilder b;
    b.AddType("FeverConfig", 5);
    b.AddType("SceneConfig", 9);
    b.AddType("FeverConfig", 9);  // listed twice: the later category wins
    b.AddRecord(Fever(7));
    auto r = Open(b);
    EXPECT_EQ(r->GetCategory("FeverConfig"), 9);
    EXPECT_EQ(r->GetCategory("Nope"), -1);
    EXPECT_EQ(r->GetTypeName(1234), "");
    // The one title has category 9, so both names now point at it.
    EXPECT_TRUE(r->ReadConfig("FeverConfig"));
    // No record was added as SceneConfig. The title is found because lookups go from name to
    // category, and both names share category 9.
    EXPECT_EQ(r->FindTemplateIDs("SceneConfig")->size(), 1u);
}

TEST_F(BinaryFileReaderTest, NoTitlesMeansNoLookupSucceeds) {
    BinaryFileBuilder b;
    b.AddType("FeverConfig", 5);
    auto r = Open(b);
    // Type count, category, name length byte, the 11 letters of the name, and a title count of
    // zero: 24 bytes in all.
    EXPECT_EQ(r->DataPos(), 4 + 4 + 1 + 11 + 4);
    EXPECT_FALSE(r->Titles().has_value());
    EXPECT_FALSE(r->ReadConfig("FeverConfig"));
    // A known type without titles gives an empty list, whereas an unknown type gives no list at
    // all.
    ASSERT_TRUE(r->FindTemplateIDs("FeverConfig").has_value());
    EXPECT_TRUE(r->FindTemplateIDs("FeverConfig")->empty());
    EXPECT_TRUE(r->FindTemplateTitles("FeverConfig")->empty());
}

TEST_F(BinaryFileReaderTest, TheHeaderIsReadOnceForTheLifeOfTheReader) {
    BinaryFileBuilder first;
    first.AddRecord(Fever(1));
    auto r = Open(first);
    r->EndRead();

    BinaryFileBuilder second;
    second.AddRecord(Const(5, "x"));
    second.AddRecord(Fever(2));
    SdTest::WriteFile(Path(), second.Build());
    // Reopening works on the new file's bytes but keeps the parsed header, so types and offsets
    // still describe the first file. Reopening alone does not pick up a changed layout.
    ASSERT_TRUE(r->BeginRead());
    EXPECT_EQ(r->FindTemplateIDs("GlobalConstConfig"), std::nullopt);  // still the first header
    EXPECT_EQ(r->DataPos(), static_cast<int64_t>(first.DataAreaOffset()));

    // Clear drops the path along with the header.
    r->Clear();
    EXPECT_EQ(r->DataPos(), -1);
    EXPECT_EQ(r->FullPath(), "");
}

TEST_F(BinaryFileReaderTest, MissingFileWarnsWithThePath) {
    BinaryFileReader r(Path("nothing.raw"));
    EXPECT_FALSE(r.BeginRead());
    EXPECT_FALSE(r.IsOpen());
    EXPECT_TRUE(log().Contains("Binary.raw 不存在 路径为 " + Path("nothing.raw")));
    // Counted before the folder case below, so the number belongs to the missing file alone.
    EXPECT_EQ(log().Count(Platform::LogType::Warning), 1u);
    // A folder is not a file either.
    BinaryFileReader dir(root());
    // Ensures the path exists, so that BeginRead refuses it for being a folder and not for being
    // absent.
    std::filesystem::create_directories(root());
    EXPECT_FALSE(dir.BeginRead());
    // Reads with no open file raise.
    EXPECT_THROW(r.ReadInt32(), Platform::IOException);
    EXPECT_FALSE(r.ReadConfig("FeverConfig"));  // nothing to find without a header
}

TEST_F(BinaryFileReaderTest, CorruptHeadersFailAndStayUnparsed) {
    BinaryFileBuilder good;
    good.AddRecord(Const(1, "a"));
    good.AddRecord(Const(2, "b"));
    const auto bytes = good.Build();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // The type table takes 4 + 4 + 1 + 17 bytes and the title count 4 more, so these 30 bytes
    // promise two titles and stop before the first.
    cases.push_back({"truncated inside the titles", {bytes.begin(), bytes.begin() + 30}});
    {
        // Each case changes its own copy of the builder, so one override does not leak into the
        // next.
        BinaryFileBuilder b = good;
        b.typeCountOverride = 0x7FFFFFFF;
        cases.push_back({"type count past the end", b.Build()});
    }
    {
        BinaryFileBuilder b = good;
        b.titleCountOverride = 1000000;
        cases.push_back({"title count past the end", b.Build()});
    }
    {
        BinaryFileBuilder b;
        b.AddRawRecord("GlobalConstConfig", 1, {1, 1, 0, 0, 0, 0, 0}, -5);
        cases.push_back({"negative length", b.Build()});
    }
    {
        // The second record would start at 2147483647, far past the end. Both lengths together
        // make 4294967294, which as a 32-bit signed number is -2 and could pass a plain upper
        // bound check.
        BinaryFileBuilder b;
        b.AddRawRecord("GlobalConstConfig", 1, {1, 1, 0, 0, 0, 0, 0}, 0x7FFFFFFF);
        b.AddRawRecord("GlobalConstConfig", 2, {}, 0x7FFFFFFF);  // a 32-bit sum would wrap
        cases.push_back({"lengths past the end", b.Build()});
    }
    for (const auto& c : cases) {
        SdTest::WriteFile(Path(), c.bytes);
        BinaryFileReader r(Path());
        EXPECT_ANY_THROW(r.BeginRead()) << c.what;
        // After a failed parse the reader must look as if no header had been read, with no
        // half-filled type table or titles showing.
        EXPECT_EQ(r.DataPos(), -1) << c.what;
        EXPECT_FALSE(r.Titles().has_value()) << c.what;
        EXPECT_EQ(r.GetCategory("GlobalConstConfig"), -1) << c.what;
        // Once the file is whole again, the next cycle parses from the start.
        SdTest::WriteFile(Path(), bytes);
        EXPECT_TRUE(r.BeginRead()) << c.what;
        EXPECT_EQ(r.FindTemplateIDs("GlobalConstConfig")->size(), 2u) << c.what;
    }
}

// Only an offset past the end is corrupt: a last record that runs past the end fails when it is
// read, and the records before it stay readable.
TEST_F(BinaryFileReaderTest, ALastRecordPastTheEndLeavesTheOthersReadable) {
    BinaryFileBuilder b;
    b.AddRecord(Const(1, "a"));
    const auto second = EncodeRecord(Const(2, "b").get());
    // The declared length is 100 more than the bytes written. Since no record follows, no offset
    // is pushed past the end and the header is accepted.
    b.AddRawRecord("GlobalConstConfig", 2, second, static_cast<int32_t>(second.size()) + 100);
    auto r = Open(b);
    ASSERT_TRUE(r->IsHeaderParsed());
    ASSERT_TRUE(r->ReadTemplate("GlobalConstConfig", 1));
    std::shared_ptr<IStaticData> rec;
    StaticDataSummary::Read(*r, rec, "GlobalConstConfig");
    ASSERT_NE(As<GlobalConstConfig>(rec), nullptr);
    EXPECT_EQ(As<GlobalConstConfig>(rec)->value, "a");
    // The second title is only looked up here, not read. Its offset is the length of the first
    // record, which lies within the file.
    EXPECT_EQ(r->FindTemplateTitle("GlobalConstConfig", 2), static_cast<int32_t>(EncodeRecord(Const(1, "a").get()).size()));
}

TEST_F(BinaryFileReaderTest, StringPrefixes) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* expected;  // null: the read raises
    };
    // The length prefix holds seven bits per byte, lowest first, and a set top bit means another
    // byte follows: 0x80 0x01 is 0 + 1 * 128. Four 0xFF and 0x0F give 32 set bits, or -1. Each
    // broken sequence becomes one U+FFFD. Some expected texts are split into two literals because
    // a following 'b' or 'A' would otherwise be taken as part of the hex escape.
    const Case cases[] = {
        {{0x00}, ""},
        {{0x03, 'a', 'b', 'c'}, "abc"},
        {{0x80, 0x01, 'x'}, nullptr},                                  // 128 bytes, past the end
        {{0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, nullptr},               // six-byte prefix
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, nullptr},                     // negative length
        {{0x05, 'a', 'b'}, nullptr},                                   // past the end
        {{0x81, 0x80, 0x80, 0x80, 0x00, 'q'}, "q"},                    // five bytes, value 1
        {{0x04, 'a', 0xFF, 0xC3, 'b'}, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},  // invalid UTF-8
        {{0x06, 0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87}, "中文"},
        {{0x04, 0xEF, 0xBF, 0xBF, 'z'}, "\xEF\xBF\xBFz"},                  // U+FFFF is kept
        {{0x04, 'a', 0xED, 0xA0, 0x80}, "a\xEF\xBF\xBD"},                  // a surrogate is mended
        {{0x03, 0xE0, 0x80, 0x80}, "\xEF\xBF\xBD"},                        // overlong
        {{0x03, 'a', 0xE6, 0x96}, "a\xEF\xBF\xBD"},                        // cut short by the end
        {{0x04, 0xE6, 0x96, 'A', 'B'}, "\xEF\xBF\xBD" "AB"},               // cut short by ASCII
    };
    for (const auto& c : cases) {
        // Two zero counts make the smallest header, with no types and no titles. After BeginRead
        // the position is then right at the bytes under test, so no lookup is needed.
        auto r = BinaryFileReader::FromBytes([&] {
            ByteWriter w;
            w.WriteInt32(0);
            w.WriteInt32(0);
            w.WriteRaw(c.bytes);
            return w.Bytes();
        }());
        ASSERT_TRUE(r->BeginRead());
        if (c.expected) {
            EXPECT_EQ(r->ReadString(), c.expected);
        } else {
            EXPECT_ANY_THROW(r->ReadString());
        }
    }
}

// The check that lets valid text through unmended looks at whole words of ASCII where it can:
// a valid or broken sequence at any place of a text, with ASCII runs before and after it that
// end inside or beyond a word, reads exactly as the mending gives it.
TEST_F(BinaryFileReaderTest, TextsReadAsMendedAtEveryPlaceOfASequence) {
    const std::vector<std::string> sequences = {
        "\xE6\x96\x87", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBF\xBF",  // valid
        "\xE6\x96", "\xFF", "\xC3", "\xED\xA0\x80", "\xE0\x80\x80", "\x80",  // broken
    };
    for (const std::string& sequence : sequences) {
        // With eight-byte words, 0 to 17 puts the sequence at every place within a word and past
        // two full words. The lengths after it fall just short of, on and just over one word.
        for (size_t before = 0; before <= 17; ++before) {
            for (size_t after : {0u, 1u, 7u, 8u, 9u}) {
                const std::string text = std::string(before, 'a') + sequence + std::string(after, 'b');
                ByteWriter w;
                w.WriteInt32(0);
                w.WriteInt32(0);
                // One byte is enough for the prefix: the longest text is 17 + 4 + 9 = 30 bytes,
                // below the 128 at which a second byte is needed.
                w.WriteByte(static_cast<uint8_t>(text.size()));
                w.WriteRaw(std::vector<uint8_t>(text.begin(), text.end()));
                auto r = BinaryFileReader::FromBytes(w.Bytes());
                ASSERT_TRUE(r->BeginRead());
                // The expected text comes from SanitizeUtf8 itself, so this compares the reader's
                // shortcut with the full mending. The literal results are pinned in
                // StringPrefixes.
                EXPECT_EQ(r->ReadString(), SanitizeUtf8(text)) << before << " " << after;
            }
        }
    }
}

// The stream carries no type marks, so the reads must follow the writes in order and width; one
// wrong width would shift every later value. Negative numbers and values with the top bit set
// expose a mistaken sign extension.
TEST_F(BinaryFileReaderTest, TypedReadsAreLittleEndian) {
    ByteWriter w;
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteInt16(-2);
    w.WriteUInt16(0xBEEF);
    w.WriteInt32(-123456);
    w.WriteUInt32(0xDEADBEEF);
    w.WriteInt64(-5);
    w.WriteUInt64(0x0102030405060708ULL);
    w.WriteSingle(1.5f);
    w.WriteDouble(-2.25);
    w.WriteChar(u'中');
    w.WriteChar(u'é');
    w.WriteByte(2);  // any non-zero byte is true
    w.WriteSByte(-7);
    Decimal d;
    // The trailing zero matters: reading back "-1.50" and not "-1.5" shows that the decimal's
    // scale survives as well as its value.
    ASSERT_TRUE(Decimal::TryParse("-1.50", d));
    w.WriteDecimal(d);
    auto r = BinaryFileReader::FromBytes(w.Bytes());
    ASSERT_TRUE(r->BeginRead());
    EXPECT_EQ(r->ReadInt16(), -2);
    EXPECT_EQ(r->ReadUInt16(), 0xBEEF);
    EXPECT_EQ(r->ReadInt32(), -123456);
    EXPECT_EQ(r->ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r->ReadInt64(), -5);
    EXPECT_EQ(r->ReadUInt64(), 0x0102030405060708ULL);
    EXPECT_EQ(r->ReadSingle(), 1.5f);
    EXPECT_EQ(r->ReadDouble(), -2.25);
    EXPECT_EQ(r->ReadChar(), u'中');
    EXPECT_EQ(r->ReadChar(), u'é');
    EXPECT_TRUE(r->ReadBoolean());
    EXPECT_EQ(r->ReadSByte(), -7);
    EXPECT_EQ(r->ReadDecimal().ToString(), "-1.50");
    // All bytes are used up by now, so this also shows that the reads before it consumed exactly
    // what was written.
    EXPECT_THROW(r->ReadByte(), Platform::EndOfStreamException);
}

// Equal titles must hash alike; nothing is asked of the hashes of unequal ones, which may collide.
// The None value is simply all zeros, so a title with those three numbers compares equal to it.
TEST(BinaryFileTitle, ValueSemantics) {
    BinaryFileTitle a{1, 2, 3}, b{1, 2, 3}, c{1, 2, 4};
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_NE(a, c);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(BinaryFileTitle::None, (BinaryFileTitle{0, 0, 0}));
}
