/*
 * Exercises file and folder helpers against real files in a temporary folder, covering reads,
 * whole-file replacement, deletion, moves, sizes, byte decoding and directory trees. Tests build
 * their input with the fixture's Write and check results through ReadFile or std::filesystem, so a
 * result is not judged only by the code that produced it. Most checks of failure separate three
 * outcomes: an empty answer, an exception, and a log entry. The disk-full cases also swap in a
 * write layer through FileWrites, which has to be cleared again afterwards.
 */
#include "engine/FileTool.h"
#include "engine/FileWrites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BytesExtension.h"
#include "engine/ExDirectory.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using VantorEngine::BytesExtension;
using VantorEngine::ExDirectory;
using VantorEngine::FileTool;

// Binary mode keeps line endings and byte-order marks as stored. A file that cannot be opened also
// gives "", so tests that care whether a file is there ask fs::exists.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class FileToolTest : public TestSupport::EngineTest {
protected:
    std::string P(const std::string& rel) const { return dir_.path() + "/" + rel; }
    // Makes the parent folders first, so a nested name such as "tree/sub/c.prefab" works at once.
    // The stream is a temporary that closes at the end of its statement, so the content is on disk
    // before the path is returned.
    std::string Write(const std::string& rel, const std::string& content) {
        fs::create_directories(fs::path(P(rel)).parent_path());
        std::ofstream(P(rel), std::ios::binary) << content;
        return P(rel);
    }
    TestSupport::TempDir dir_;
};

TEST_F(FileToolTest, ReadsGiveNothingForMissingFilesAndEmptyPaths) {
    for (const char* path : {"", "missing.txt"}) {
        // The empty path must stay empty; P("") would name the temporary folder instead.
        std::string full = *path ? P(path) : "";
        EXPECT_FALSE(FileTool::ReadAllText(full).has_value());
        EXPECT_FALSE(FileTool::ReadAllLines(full).has_value());
        EXPECT_FALSE(FileTool::ReadAllBytes(full).has_value());
    }
    EXPECT_FALSE(FileTool::ReadAllText(nullptr).has_value());
}

TEST_F(FileToolTest, ReadTextAndLines) {
    // The text read drops the three mark bytes but keeps every line ending. The line read ends a
    // line at \r\n, at a lone \r and at \n, so the doubled \n yields the empty fourth entry.
    Write("bom.txt", "\xEF\xBB\xBFhi\r\nthere\rend\n\nlast");
    EXPECT_EQ(*FileTool::ReadAllText(P("bom.txt")), "hi\r\nthere\rend\n\nlast");
    EXPECT_EQ(*FileTool::ReadAllLines(P("bom.txt")), (std::vector<std::string>{"hi", "there", "end", "", "last"}));
    // A final newline closes the last line and does not begin an empty one: two entries, not
    // three.
    Write("trail.txt", "a\nb\n");
    EXPECT_EQ(*FileTool::ReadAllLines(P("trail.txt")), (std::vector<std::string>{"a", "b"}));
    // The length 6 is required because the text holds zero bytes. The literal is split before the
    // A, which would otherwise be read as another hex digit of \xFE.
    Write("utf16.txt", std::string("\xFF\xFE" "A\0\xE9\0", 6));  // UTF-16LE "Aé"
    EXPECT_EQ(*FileTool::ReadAllText(P("utf16.txt")), "A\xC3\xA9");
    Write("empty.txt", "");
    // An empty file gives a value with no bytes in it, whereas a missing file gives no value.
    EXPECT_EQ(*FileTool::ReadAllBytes(P("empty.txt")), Bytes{});
}

TEST_F(FileToolTest, WriteAllBytesCreatesTheFolderChain) {
    const std::string path = P("a/b/c/file.bin");
    FileTool::WriteAllBytes(path, Bytes{1, 2, 3});
    EXPECT_EQ(ReadFile(path), std::string("\x01\x02\x03"));
    EXPECT_FALSE(fs::exists(path + ".tmp.0506"));
}

TEST_F(FileToolTest, WritesReplaceWholeAndLeaveNoTemporary) {
    const std::string path = Write("f.txt", "old content that is long");
    // A stale temporary file must neither block the write nor survive it.
    Write("f.txt.tmp.0506", "leftover of an earlier crash");
    FileTool::WriteAllBytes(path, Bytes{'n', 'e', 'w'});
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_FALSE(fs::exists(path + ".tmp.0506"));
    FileTool::WriteAllText(path, "caf\xC3\xA9");
    EXPECT_EQ(ReadFile(path), "caf\xC3\xA9");  // no byte-order mark
    // Each line gets an ending, the last included. The ending follows the platform set in
    // Platform::Application: \n before the switch below, \r\n after it.
    FileTool::WriteAllLines(path, {"a", "b"});
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    Platform::Application::SetPlatform(Platform::RuntimePlatform::WindowsPlayer);
    FileTool::WriteAllLines(path, {"a", "b"});
    EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
    FileTool::WriteAllText("", "ignored");  // an empty path does nothing
}

TEST_F(FileToolTest, AFailedWriteLeavesTheOldFile) {
    const std::string path = Write("keep.txt", "intact");
    // The temporary name is taken by a folder, so the new content cannot be written.
    fs::create_directories(path + ".tmp.0506");
    // Opening the temporary name fails before the target is touched, which is why the old content
    // is still there.
    EXPECT_THROW(FileTool::WriteAllText(path, "new"), Platform::IOException);
    EXPECT_EQ(ReadFile(path), "intact");
}

// A replace that cannot finish (the disk fills while writing, or the target's name is taken by
// a folder so the rename fails) keeps the old file and leaves no temporary file behind.
TEST_F(FileToolTest, AFailedReplaceLeavesNoTemporary) {
    // The text written is 33 bytes long. Room for 0 fails at once, room for 5 fails partway, and 1
    // << 20 is ample, so the last case gets past the write and fails only at the rename.
    struct Case {
        const char* what;
        size_t room;           // bytes the disk still takes
        bool targetIsFolder;   // the rename fails
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", 0, false, "no space left on device"},
        {"disk fills mid-write", 5, false, "no space left on device"},
        {"folder in the way", 1 << 20, true, "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case name doubles as the file name, which gives each case a path of its own.
        const std::string path = P(std::string("r/") + c.what);
        if (c.targetIsFolder) {
            fs::create_directories(path);
        } else {
            fs::create_directories(P("r"));
            Write(std::string("r/") + c.what, "intact");
        }
        VantorEngine::FileWrites::SetForTests(VantorEngine::FileWrites::DiskWithRoom(c.room));
        try {
            FileTool::WriteAllText(path, "new content, longer than the room");
            // Reached only when the write did not throw; without it the folder case could pass
            // with no exception at all.
            ADD_FAILURE() << "no failure";
        } catch (const Platform::IOException& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Placed after the try block so that it runs whether or not the expected exception came,
        // and the next case can set up its files and its own room.
        VantorEngine::FileWrites::SetForTests(nullptr);
        if (!c.targetIsFolder) {
            EXPECT_EQ(ReadFile(path), "intact");
        }
        EXPECT_FALSE(fs::exists(path + ".tmp.0506"));
    }
}

TEST_F(FileToolTest, ReadAllBytesNoBombTable) {
    struct Case {
        std::string content;
        std::string expected;
    };
    // The mark is removed only when all three bytes match: EF BB 00 and the two-byte EF BB come
    // back unchanged, while a file of just the mark becomes empty. The row with a zero byte needs
    // its explicit length.
    const Case cases[] = {
        {"\xEF\xBB\xBF", ""},
        {std::string("\xEF\xBB\x00", 3), std::string("\xEF\xBB\x00", 3)},
        {"\xEF\xBB", "\xEF\xBB"},
        {"\xEF\xBB\xBF{}", "{}"},
        {"plain", "plain"},
        {"", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = Write("nb" + std::to_string(i++), c.content);
        Bytes got = FileTool::ReadAllBytesNoBomb(path);
        EXPECT_EQ(std::string(got.begin(), got.end()), c.expected);
        EXPECT_EQ(FileTools::ReadAllBytesNoBomb(path), got);
    }
    // Unlike ReadAllBytes, which answers a missing file with no value, this read throws.
    EXPECT_THROW(FileTool::ReadAllBytesNoBomb(P("missing")), Platform::FileNotFoundException);
}

TEST_F(FileToolTest, CreateNeverTruncates) {
    const std::string existing = Write("exists.txt", "content");
    // Null here means the file already existed, even though an open stream was asked for.
    EXPECT_EQ(FileTool::Create(existing, false), nullptr);
    EXPECT_EQ(ReadFile(existing), "content");

    // With true the new file is closed straight away and null is returned as well, so null alone
    // does not tell a created file from an existing one.
    EXPECT_EQ(FileTool::Create(P("new/closed.txt"), true), nullptr);
    EXPECT_TRUE(fs::exists(P("new/closed.txt")));
    EXPECT_EQ(fs::file_size(P("new/closed.txt")), 0u);

    auto open = FileTool::Create(P("open.txt"), false);
    ASSERT_NE(open, nullptr);
    open->Write(Bytes{'x'});
    // Closing comes before the read so that the written byte has reached the file.
    open->Close();
    EXPECT_EQ(ReadFile(P("open.txt")), "x");
    EXPECT_THROW(FileTool::Create("", true), Platform::ArgumentException);
}

TEST_F(FileToolTest, DeleteAndMove) {
    EXPECT_FALSE(FileTool::Delete(P("missing")));
    EXPECT_FALSE(FileTool::Delete(""));
    // A missing file and an empty path are ordinary answers and leave no log entry, in contrast to
    // a file that exists but cannot be removed.
    EXPECT_TRUE(log().Entries().empty());
    const std::string a = Write("a.txt", "A");
    EXPECT_TRUE(FileTool::Delete(a));
    EXPECT_FALSE(fs::exists(a));

    const std::string src = Write("src.txt", "source");
    const std::string dst = Write("dst.txt", "destination");
    // An existing destination is replaced. An empty source is ignored, but a named source that is
    // missing throws.
    FileTool::Move(src, dst);
    EXPECT_FALSE(fs::exists(src));
    EXPECT_EQ(ReadFile(dst), "source");
    FileTool::Move("", dst);
    EXPECT_EQ(ReadFile(dst), "source");
    EXPECT_THROW(FileTool::Move(P("nothing"), P("target")), Platform::FileNotFoundException);
}

TEST_F(FileToolTest, AnUndeletableFileIsLoggedNotThrown) {
    // Not even root may unlink a file of the kernel's own file system.
    ASSERT_TRUE(fs::is_regular_file("/proc/version"));
    EXPECT_FALSE(FileTool::Delete("/proc/version"));
    auto entries = log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Platform::LogType::Log);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // system's own error text free.
    EXPECT_EQ(entries[0].message.rfind("Counld not delete file :System.IO.IOException: ", 0), 0u) << entries[0].message;
}

TEST_F(FileToolTest, SizesAndTimes) {
    const std::string f = Write("sized.bin", "12345");
    EXPECT_EQ(FileTool::GetSize(f), 5);
    // Size 0 is the answer for a missing file as well as for an empty one.
    EXPECT_EQ(FileTool::GetSize(P("missing")), 0);
    EXPECT_EQ(FileTool::GetSize(""), 0);
    EXPECT_TRUE(FileTool::GetCreationtime(P("missing")).IsZero());
    EXPECT_TRUE(FileTool::GetLastWriteTime("").IsZero());
    auto written = FileTool::GetLastWriteTime(f);
    EXPECT_GE(written.year, 2020);
    EXPECT_GE(FileTool::GetCreationtime(f).year, 2020);
}

TEST_F(FileToolTest, ToUtf8Ex) {
    EXPECT_EQ(BytesExtension::ToUtf8Ex(nullptr), "");
    // Decoding keeps a leading mark as a character, unlike the reads that strip it.
    EXPECT_EQ(BytesExtension::ToUtf8Ex(Bytes{0xEF, 0xBB, 0xBF, 'A'}), "\xEF\xBB\xBF" "A");  // U+FEFF then A
    // An invalid byte becomes one U+FFFD and decoding resumes at the next byte, so b survives.
    EXPECT_EQ(BytesExtension::ToUtf8Ex(Bytes{'a', 0xFF, 'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(BytesExtension::ToUtf8Ex(Bytes{0xE2, 0x82, 'x'}), "\xEF\xBF\xBD" "x");  // a cut sequence is one U+FFFD
    // C0 can never begin a valid sequence, so each of the two bytes is replaced separately, unlike
    // the cut sequence above.
    EXPECT_EQ(BytesExtension::ToUtf8Ex(Bytes{0xC0, 0xAF}), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
    EXPECT_EQ(BytesExtension::ToUtf8Ex(Bytes{0xF0, 0x9F, 0x98, 0x80}), "\xF0\x9F\x98\x80");
}

TEST_F(FileToolTest, DirectoryHelpers) {
    EXPECT_TRUE(ExDirectory::GetFilesEx(P("missing"), "*").empty());
    EXPECT_TRUE(ExDirectory::GetFilesEx("", "*").empty());
    Write("tree/a.prefab", "");
    Write("tree/b.txt", "");
    Write("tree/sub/c.prefab", "");
    Write("tree/sub/deeper/d.prefab", "");
    // The pattern is applied to file names at every depth. The vectors are compared in order, so
    // the order of the results is checked too.
    EXPECT_EQ(ExDirectory::GetFilesEx(P("tree"), "*.prefab"),
              (std::vector<std::string>{P("tree/a.prefab"), P("tree/sub/c.prefab"), P("tree/sub/deeper/d.prefab")}));
    EXPECT_EQ(ExDirectory::GetFilesEx(P("tree"), "?.txt"), (std::vector<std::string>{P("tree/b.txt")}));

    ExDirectory::Create(P("x/y/z"), false);
    EXPECT_TRUE(fs::is_directory(P("x/y/z")));
    ExDirectory::Create("", true);

    ExDirectory::Copy(P("tree"), P("copy"));
    EXPECT_EQ(ExDirectory::GetFilesEx(P("copy"), "*").size(), 4u);
    Write("tree/a.prefab", "changed");
    // Copies into a folder that already exists and overwrites the file of the same name there.
    ExDirectory::CopyAll(P("tree"), P("copy"));
    EXPECT_EQ(ReadFile(P("copy/a.prefab")), "changed");
    EXPECT_THROW(ExDirectory::CopyAll(P("missing"), P("copy2")), Platform::IOException);

    EXPECT_TRUE(ExDirectory::Delete(P("copy")));
    EXPECT_FALSE(fs::exists(P("copy")));
    // The first call removed the folder with its contents; the second finds nothing and answers
    // false instead of throwing.
    EXPECT_FALSE(ExDirectory::Delete(P("copy")));
    EXPECT_FALSE(ExDirectory::Delete(""));
}

}  // namespace
