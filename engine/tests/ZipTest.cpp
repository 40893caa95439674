/*
 * Drives the zip compressor and decompressor over memory streams and files, with libzip used
 * directly as an independent partner: one helper lists what the compressor wrote, another builds
 * archives with several entries, folders or nothing in them. In the stream forms Compress closes
 * its output, and Decompress closes its input and leaves the output open. The limit on inflated
 * bytes comes with the call or from a static setting.
 */
#include "engine/Zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using VantorEngine::FileAccess;
using VantorEngine::FileMode;
using VantorEngine::FileStream;
using VantorEngine::MemoryStream;
using VantorEngine::Zip::Compressor;
using VantorEngine::Zip::Decompressor;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Entry {
    std::string name;
    std::string data;
    bool folder = false;
};

// Reads an archive's entries with libzip directly.
std::vector<Entry> List(const Bytes& archive) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from the archive's memory,
    // which therefore has to stay alive until the discard below.
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &error);
    EXPECT_NE(z, nullptr);
    std::vector<Entry> out;
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        // Holds for an empty entry too: the compressor must not fall back to storing data
        // uncompressed.
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        Entry e{st.name, std::string(st.size, '\0')};
        zip_file_t* f = zip_fopen_index(z, i, 0);
        if (st.size) zip_fread(f, e.data.data(), st.size);
        zip_fclose(f);
        out.push_back(e);
    }
    // Closes without writing anything back, and releases the source that the opened archive took
    // over.
    zip_discard(z);
    return out;
}

// Builds an archive of several entries with libzip directly.
Bytes Build(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // Closing the archive gives up its reference to the target. This extra one keeps the finished
    // bytes readable afterwards, and the zip_source_free at the end drops it.
    zip_source_keep(target);
    for (const auto& e : entries) {
        if (e.folder) {
            zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument of zip_source_buffer hands this memory to libzip, which frees it
            // with free, so it must come from malloc. The extra byte avoids a request for zero
            // bytes when the data is empty.
            auto* copy = static_cast<char*>(malloc(e.data.size() + 1));
            memcpy(copy, e.data.data(), e.data.size());
            zip_file_add(z, e.name.c_str(), zip_source_buffer(z, copy, e.data.size(), 1), ZIP_FL_ENC_UTF_8);
        }
    }
    // libzip writes the archive into the target only here, so its size and content can be read
    // only after this call.
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(target, &st);
    zip_source_open(target);
    Bytes out(st.size);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    return out;
}

class ZipTest : public TestSupport::EngineTest {
protected:
    std::string P(const std::string& rel) const { return dir_.path() + "/" + rel; }
    std::string Write(const std::string& rel, const std::string& content) {
        fs::create_directories(fs::path(P(rel)).parent_path());
        std::ofstream(P(rel), std::ios::binary) << content;
        return P(rel);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Also checks the closing rule on each successful run; when Decompress throws, those checks
    // are skipped. With no limit given, the one in ZipSettings applies.
    Bytes Unzip(const Bytes& archive, std::optional<std::uint64_t> limit = std::nullopt) {
        MemoryStream in(archive), out;
        Decompressor().Decompress(in, out, limit);
        EXPECT_TRUE(in.IsClosed());
        EXPECT_FALSE(out.IsClosed());
        return out.ToArray();
    }
    TestSupport::TempDir dir_;
};

TEST_F(ZipTest, MemoryStreamGivesDataTmp) {
    MemoryStream in(B("hello hello hello")), out;
    Compressor().Compress(in, out);
    EXPECT_TRUE(out.IsClosed());
    EXPECT_FALSE(in.IsClosed());  // only a file input is closed
    // The stream is closed by now, but its bytes can still be taken from it.
    auto entries = List(out.ToArray());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "data.tmp");
    EXPECT_EQ(entries[0].data, "hello hello hello");
    EXPECT_TRUE(log().Contains("zipOutputStream.isFinished : True"));
    EXPECT_EQ(Unzip(out.ToArray()), B("hello hello hello"));
}

TEST_F(ZipTest, FileStreamGivesItsFileName) {
    const std::string path = Write("a/b/c.txt", "content of c");
    FileStream in(path, FileMode::Open, FileAccess::Read);
    MemoryStream out;
    Compressor().Compress(in, out);
    EXPECT_TRUE(in.IsClosed());
    auto entries = List(out.ToArray());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "c.txt");
}

TEST_F(ZipTest, CompressingFromTheStreamPosition) {
    MemoryStream in(B("skipped|kept")), out;
    // "skipped|" is 8 characters long, so reading starts at the "k" of "kept" and what lies before
    // the position is left out.
    in.Seek(8);
    Compressor().Compress(in, out);
    EXPECT_EQ(List(out.ToArray())[0].data, "kept");
}

TEST_F(ZipTest, EmptyInputGivesOneEmptyEntry) {
    MemoryStream in, out;
    Compressor().Compress(in, out);
    auto entries = List(out.ToArray());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data, "");
    EXPECT_TRUE(Unzip(out.ToArray()).empty());
}

TEST_F(ZipTest, OnlyTheFirstEntryIsRead) {
    EXPECT_EQ(Unzip(Build({{"first.txt", "one"}, {"second.txt", "two"}})), B("one"));
    // A folder in first place gives no output at all: the decompressor does not go on to the file
    // behind it.
    EXPECT_TRUE(Unzip(Build({{"folder/", "", true}, {"folder/x.txt", "x"}})).empty());
    EXPECT_TRUE(Unzip(Build({})).empty());
    // The file form still leaves an empty output file.
    const std::string archive = P("folder.zip");
    const Bytes bytes = Build({{"dir/", "", true}, {"dir/y.txt", "y"}});
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Decompressor().Decompress(archive, P("out.bin"));
    ASSERT_TRUE(fs::exists(P("out.bin")));
    EXPECT_EQ(fs::file_size(P("out.bin")), 0u);
}

TEST_F(ZipTest, NonAsciiNamesRoundTrip) {
    // A hex escape swallows every hex digit that follows it. Here a backslash, "-" or "." ends
    // each one; a letter from a to f straight after an escape would change the byte.
    const std::string name = "\xE8\xB5\x84\xE6\xBA\x90-caf\xC3\xA9.txt";  // 资源-café.txt
    const std::string path = Write(name, "data");
    Compressor().Compress(path, P("named.zip"));
    const std::string archive = Read(P("named.zip"));
    auto entries = List(B(archive));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, name);
    EXPECT_TRUE(log().Contains("zipOutputStream.isFinished : True, inputFilePath : " + path));
    Decompressor().Decompress(P("named.zip"), P("named.out"));
    EXPECT_EQ(Read(P("named.out")), "data");
}

TEST_F(ZipTest, FileFormsAndMissingInputs) {
    std::string big(200000, 'z');
    Write("big.bin", big);
    Compressor().Compress(P("big.bin"), P("big.zip"));
    // 200000 equal bytes shrink to under 2000 only if the data is really deflated.
    EXPECT_LT(fs::file_size(P("big.zip")), 2000u);
    Decompressor().Decompress(P("big.zip"), P("big.out"));
    EXPECT_EQ(Read(P("big.out")), big);

    EXPECT_THROW(Compressor().Compress(P("missing.bin"), P("c.zip")), Platform::FileNotFoundException);
    EXPECT_TRUE(fs::exists(P("c.zip")));  // created before the input was opened
    // The reverse of compressing: the input is opened first, so a missing archive leaves no output
    // file behind.
    EXPECT_THROW(Decompressor().Decompress(P("missing.zip"), P("d.out")), Platform::FileNotFoundException);
    EXPECT_FALSE(fs::exists(P("d.out")));
}

TEST_F(ZipTest, InflatingPastTheLimitFails) {
    MemoryStream in(Bytes(100000, 0)), packed;
    Compressor().Compress(in, packed);
    EXPECT_THROW(Unzip(packed.ToArray(), 1000), Platform::InvalidDataException);
    // The limit itself is still allowed: 100000 bytes pass a limit of 100000 and fail one of
    // 99999.
    EXPECT_EQ(Unzip(packed.ToArray(), 100000).size(), 100000u);
    VantorEngine::Zip::ZipSettings::SetMaxDecompressedBytes(99999);
    EXPECT_THROW(Unzip(packed.ToArray()), Platform::InvalidDataException);
    // The setting is static and would otherwise bind the tests that run later in the same process.
    VantorEngine::Zip::ZipSettings::SetMaxDecompressedBytes(512ull * 1024 * 1024);
}

TEST_F(ZipTest, CorruptArchivesFailAndCloseTheInput) {
    MemoryStream in(B("this is not a zip archive at all")), out;
    EXPECT_THROW(Decompressor().Decompress(in, out), Platform::InvalidDataException);
    EXPECT_TRUE(in.IsClosed());
    Bytes archive = Build({{"x.txt", std::string(5000, 'q')}});
    // XOR with 0xFF changes the byte whatever its value was. The headers stay intact, so the
    // archive opens and the failure comes while the entry is read.
    archive[archive.size() / 3] ^= 0xFF;  // inside the deflated data
    MemoryStream bad(archive), sink;
    EXPECT_THROW(Decompressor().Decompress(bad, sink), Platform::InvalidDataException);
    EXPECT_TRUE(bad.IsClosed());
}

}  // namespace

namespace {

// Sets the uncompressed size that both headers of a one-entry archive state.
void PatchStoredSize(std::vector<std::uint8_t>& archive, std::uint32_t size) {
    auto put = [&](size_t at) {
        // Zip numbers are little-endian: a size of 10 is written as 0A 00 00 00.
        for (int k = 0; k < 4; ++k) archive[at + k] = static_cast<std::uint8_t>(size >> (8 * k));
    };
    for (size_t i = 0; i + 4 <= archive.size(); ++i) {
        // In a local file header the uncompressed size lies 22 bytes after the signature. The
        // central directory header has one more 2-byte field in front, which puts it at 24 there.
        if (archive[i] == 'P' && archive[i + 1] == 'K' && archive[i + 2] == 3 && archive[i + 3] == 4) put(i + 22);
        if (archive[i] == 'P' && archive[i + 1] == 'K' && archive[i + 2] == 1 && archive[i + 3] == 2) put(i + 24);
    }
}

TEST_F(ZipTest, AnArchiveThatUnderstatesItsSizeStillStopsAtTheLimit) {
    MemoryStream in(Bytes(1000000, 0)), packed;
    Compressor().Compress(in, packed);
    Bytes archive = packed.ToArray();
    PatchStoredSize(archive, 10);
    MemoryStream src(archive), out;
    // The headers state 10 bytes, well under the limit of 5000, while the data inflates to
    // 1000000. Only counting the bytes as they come out can stop this, and it has to happen before
    // more than 5000 reach the output.
    EXPECT_THROW(Decompressor().Decompress(src, out, 5000), Platform::InvalidDataException);
    EXPECT_LE(out.ToArray().size(), 5000u);
}

}  // namespace
