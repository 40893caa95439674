#include "assets/launcher/DiskFileCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Md5Utilities.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using VantorEngine::DiskFileCheck;
using VantorEngine::MappingItem;
using Verdict = DiskFileCheck::Verdict;

class DiskFileCheckTest : public TestSupport::EngineTest {
protected:
    // A file under its digest name, as the download writes it; its mapping row.
    MappingItem Put(const std::string& stem, const std::string& content) {
        const std::string name = stem + "." + VantorEngine::Md5Utilities::GetShortDigest(content) + ".ab";
        std::ofstream(Path(name), std::ios::binary) << content;
        return MappingItem(stem + ".ab", name, static_cast<std::int64_t>(content.size()), 0, VantorEngine::LoadType::Disk);
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string Stamps() const { return Path(DiskFileCheck::FileName); }
    TestSupport::TempDir dir;
};

// A file is read for its digest only when its stamp does not fit: at its first check and after
// it changed; a start after a clean one is a stat per file.
TEST_F(DiskFileCheckTest, DigestsAreReadOnlyWhereTheStampDoesNotFit) {
    const MappingItem a = Put("a", "the first file");
    const MappingItem b = Put("b", "the second file");
    {
        DiskFileCheck cold(Stamps());
        EXPECT_EQ(cold.Check(a, Path(a.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(cold.Check(b, Path(b.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(cold.DigestsRead(), 2);
        EXPECT_EQ(cold.Save(), "");
    }
    {
        DiskFileCheck warm(Stamps());
        EXPECT_EQ(warm.Check(a, Path(a.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(warm.Check(b, Path(b.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(warm.DigestsRead(), 0);
    }
    // Same size, other bytes, a new time: found by its digest.
    const auto written = fs::last_write_time(Path(b.LocalPathWithDigest));
    std::ofstream(Path(b.LocalPathWithDigest), std::ios::binary) << "the second fil\x01";
    // The file system's clock may not have moved on since the stamp.
    fs::last_write_time(Path(b.LocalPathWithDigest), written + std::chrono::seconds(1));
    std::string reason;
    DiskFileCheck after(Stamps());
    EXPECT_EQ(after.Check(b, Path(b.LocalPathWithDigest), &reason), Verdict::WrongDigest);
    EXPECT_EQ(reason, VantorEngine::Md5Utilities::GetShortDigest(std::string("the second fil\x01")));
    EXPECT_EQ(after.Check(a, Path(a.LocalPathWithDigest)), Verdict::Good);
    EXPECT_EQ(after.DigestsRead(), 1);
}

TEST_F(DiskFileCheckTest, WhatStandsWhereAFileBelongs) {
    const MappingItem cut = Put("cut", "a file cut short");
    fs::resize_file(Path(cut.LocalPathWithDigest), 3);
    const MappingItem folder = Put("folder", "a file that became a folder");
    fs::remove(Path(folder.LocalPathWithDigest));
    fs::create_directories(Path(folder.LocalPathWithDigest) + "/inside");
    const MappingItem missing = Put("missing", "a file that went");
    fs::remove(Path(missing.LocalPathWithDigest));

    DiskFileCheck check(Stamps());
    std::string reason;
    EXPECT_EQ(check.Check(cut, Path(cut.LocalPathWithDigest)), Verdict::WrongSize);
    EXPECT_EQ(check.Check(folder, Path(folder.LocalPathWithDigest), &reason), Verdict::NotAFile);
    EXPECT_EQ(reason, "a folder");
    EXPECT_FALSE(DiskFileCheck::ClearEmptyFolder(Path(folder.LocalPathWithDigest))) << "it holds something";
    EXPECT_TRUE(DiskFileCheck::ClearEmptyFolder(Path(folder.LocalPathWithDigest) + "/inside"));
    EXPECT_EQ(check.Check(missing, Path(missing.LocalPathWithDigest)), Verdict::Missing);
    EXPECT_EQ(check.DigestsRead(), 0);
}

// A stamp file that was cut or overwritten is no stamp: the files are read again, never taken
// on a stamp that does not read.
TEST_F(DiskFileCheckTest, ADamagedStampFileMeansDigestsAgain) {
    const MappingItem a = Put("a", "content");
    {
        DiskFileCheck check(Stamps());
        check.Stamp(a.LocalPathWithDigest, Path(a.LocalPathWithDigest));
        EXPECT_EQ(check.Save(), "");
    }
    std::ifstream in(Stamps());
    std::string line;
    std::getline(in, line);
    in.close();
    for (const std::string& damaged : {std::string(line.size() + 1, '\0'), line /* no line end */, line.substr(0, line.size() - 3) + "x\n"}) {
        std::ofstream(Stamps(), std::ios::binary | std::ios::trunc) << damaged;
        DiskFileCheck check(Stamps());
        EXPECT_EQ(check.Check(a, Path(a.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(check.DigestsRead(), 1);
    }
}

// Names are bytes: one opening like a byte-order mark, or holding no UTF-8, keeps its stamp.
TEST_F(DiskFileCheckTest, StampsOfNamesThatAreNoTextReadBack) {
    for (const std::string stem : {"\xff\xfe" "a", "b\xff", "\xef\xbb\xbf" "c"}) {
        SCOPED_TRACE(stem);
        fs::remove(Stamps());
        const MappingItem item = Put(stem, "content of " + stem);
        {
            DiskFileCheck check(Stamps());
            check.Stamp(item.LocalPathWithDigest, Path(item.LocalPathWithDigest));
            EXPECT_EQ(check.Save(), "");
        }
        DiskFileCheck check(Stamps());
        EXPECT_EQ(check.Check(item, Path(item.LocalPathWithDigest)), Verdict::Good);
        EXPECT_EQ(check.DigestsRead(), 0);
    }
}

}  // namespace
