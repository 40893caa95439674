/*
 * Checks MD5 digests of memory and of files, written in lower-case hex, with the short form being
 * the first four characters. Empty input gives an empty string in both cases, not the hash of zero
 * bytes. For files, FileTool takes a flag that decides whether a missing file gives an empty
 * string or throws.
 */
#include "engine/Md5Utilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileTool.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using VantorEngine::FileTool;
using VantorEngine::Md5Utilities;

TEST(Md5UtilitiesTest, DigestsOfBytes) {
    EXPECT_EQ(Md5Utilities::GetDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Utilities::GetShortDigest("abc"), "9001");
    EXPECT_EQ(Md5Utilities::GetDigest("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // Empty input is not hashed at all.
    EXPECT_EQ(Md5Utilities::GetDigest(""), "");
    EXPECT_EQ(Md5Utilities::GetShortDigest(std::span<const std::uint8_t>()), "");
    // Binary input with a zero byte; the result is 16 bytes at two hex digits each, so 32
    // characters.
    const std::vector<std::uint8_t> bytes{0x00, 0xff};
    EXPECT_EQ(Md5Utilities::GetDigest(bytes).size(), 32u);
}

TEST(Md5UtilitiesTest, ConcurrentDigestsAreCorrect) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread writes only its own slot of wrong, which is read after the joins, so no lock
        // is needed.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                // Adding t puts neighbouring threads on different inputs at the same step, so
                // hashing state shared between threads would show as wrong digests.
                const bool abc = (i + t) % 2 == 0;
                const std::string d = Md5Utilities::GetDigest(abc ? "abc" : "");
                if (d != (abc ? "900150983cd24fb0d6963f7d28e17f72" : "")) ++wrong[t];
                if (Md5Utilities::GetShortDigest("message digest") != "f96b") ++wrong[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int w : wrong) EXPECT_EQ(w, 0);
}

class FileDigestTest : public TestSupport::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = dir_.path() + "/" + name;
        // The unnamed stream is closed at the end of the statement, so the content is on disk when
        // the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    TestSupport::TempDir dir_;
};

TEST_F(FileDigestTest, DigestsOfFiles) {
    const std::string abc = Write("abc.txt", "abc");
    const std::string empty = Write("empty.txt", "");
    const std::string missing = dir_.path() + "/missing.txt";
    EXPECT_EQ(FileTool::GetDigest(abc, true), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileTool::GetShortDigest(abc, false), "9001");
    EXPECT_EQ(FileTool::GetShortDigest(empty, true), "");
    EXPECT_EQ(FileTool::GetDigest(empty, false), "");
    EXPECT_EQ(FileTool::GetDigest(missing, true), "");
    // An empty path gives an empty digest even with the flag that makes a missing file throw.
    EXPECT_EQ(FileTool::GetDigest("", false), "");
    EXPECT_THROW(FileTool::GetDigest(missing, false), Platform::FileNotFoundException);

    EXPECT_TRUE(FileTool::IsFileDigestRight(abc, "9001"));
    // A missing file counts as a mismatch and raises nothing.
    EXPECT_FALSE(FileTool::IsFileDigestRight(missing, "9001"));
    const std::string hex = Write("hex.txt", "message digest");  // f96b697d...
    EXPECT_TRUE(FileTool::IsFileDigestRight(hex, "f96b"));
    // The comparison is case-sensitive, so expected digests must be in lower case.
    EXPECT_FALSE(FileTool::IsFileDigestRight(hex, "F96B"));
}

}  // namespace
