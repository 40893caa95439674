#include "engine/Zip.h"

#include <zip.h>

#include <atomic>
#include <memory>

#include "engine/EngineMessages.h"
#include "engine/Console.h"
#include "engine/PathTool.h"
#include "platform/Exception.h"

namespace VantorEngine::Zip {

namespace {

std::atomic<std::uint64_t> g_maxDecompressed{512ull * 1024 * 1024};

// Compressions share one copy buffer and so run one at a time.
std::mutex& CompressLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
std::vector<std::uint8_t>& SharedBuffer() {
    static auto* buffer = new std::vector<std::uint8_t>(Compressor::BufferSize);
    return *buffer;
}

[[noreturn]] void ThrowZip(const std::string& what, zip_error_t* error, bool ownError = false) {
    std::string message = what + ": " + zip_error_strerror(error);
    if (ownError) zip_error_fini(error);
    throw Platform::InvalidDataException(message);
}

struct ArchiveCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
struct SourceFree {
    void operator()(zip_source_t* s) const {
        if (s) zip_source_free(s);
    }
};

// An archive with one deflated entry, in memory.
std::vector<std::uint8_t> BuildArchive(const std::string& name, const std::vector<std::uint8_t>& data, bool& finished) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) ThrowZip("Cannot create the archive buffer", &error, true);
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    if (!archive) ThrowZip("Cannot open the archive writer", &error, true);
    zip_source_keep(target.get());  // the archive frees its reference on close
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    zip_source_t* entry = zip_source_buffer(archive, data.empty() ? nullptr : data.data(), data.size(), 0);
    if (!entry) ThrowZip("Cannot read the entry data", zip_get_error(archive));
    const zip_int64_t index = zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(entry);
        ThrowZip("Cannot add the entry", zip_get_error(archive));
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0) {
        ThrowZip("Cannot set deflate", zip_get_error(archive));
    }
    if (zip_close(archive) != 0) ThrowZip("Cannot finish the archive", zip_get_error(archive));
    guard.release();
    finished = true;

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target.get(), &st) != 0 || zip_source_open(target.get()) != 0) {
        ThrowZip("Cannot read the finished archive", zip_source_error(target.get()));
    }
    std::vector<std::uint8_t> out(static_cast<size_t>(st.size));
    zip_int64_t got = out.empty() ? 0 : zip_source_read(target.get(), out.data(), out.size());
    zip_source_close(target.get());
    if (got < 0 || static_cast<size_t>(got) != out.size()) throw Platform::InvalidDataException("Cannot read the finished archive");
    return out;
}

void CopyInto(Stream& input, std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t>& buffer = SharedBuffer();
    while (size_t n = input.Read(buffer.data(), buffer.size())) data.insert(data.end(), buffer.data(), buffer.data() + n);
}

void LogFinished(bool finished, const std::string* inputFilePath) {
    std::string line = std::string(UtilityMessages::ZipFinished) + (finished ? "True" : "False");
    if (inputFilePath) line += std::string(UtilityMessages::ZipInputFilePath) + *inputFilePath;
    Console::Log(line);
}

}  // namespace

void ZipSettings::Init() {
    // libzip takes the name encoding per call; every name here is written and read as UTF-8.
}
std::uint64_t ZipSettings::MaxDecompressedBytes() { return g_maxDecompressed.load(); }
void ZipSettings::SetMaxDecompressedBytes(std::uint64_t bytes) { g_maxDecompressed.store(bytes); }

Compressor::Compressor() { ZipSettings::Init(); }

void Compressor::Compress(Stream& inputStream, Stream& outputStream) {
    std::lock_guard<std::mutex> guard(CompressLock());
    auto* file = dynamic_cast<FileStream*>(&inputStream);
    std::string name = file ? PathTool::GetFileName(file->Name(), false) : std::string();
    if (name.empty()) name = "data.tmp";
    try {
        std::vector<std::uint8_t> data;
        try {
            CopyInto(inputStream, data);
        } catch (...) {
            if (file) file->Close();
            throw;
        }
        if (file) file->Close();
        bool finished = false;
        std::vector<std::uint8_t> archive = BuildArchive(name, data, finished);
        outputStream.Write(archive.data(), archive.size());
        LogFinished(finished, nullptr);
    } catch (...) {
        outputStream.Close();
        throw;
    }
    outputStream.Close();
}

void Compressor::Compress(const std::string& inputFilePath, const std::string& outputFilePath) {
    std::lock_guard<std::mutex> guard(CompressLock());
    FileStream output(outputFilePath, FileMode::Create, FileAccess::Write);
    std::vector<std::uint8_t> data;
    {
        FileStream input(inputFilePath, FileMode::Open, FileAccess::Read);
        CopyInto(input, data);
    }
    bool finished = false;
    std::vector<std::uint8_t> archive = BuildArchive(PathTool::GetFileName(inputFilePath, false), data, finished);
    output.Write(archive.data(), archive.size());
    LogFinished(finished, &inputFilePath);
}

Decompressor::Decompressor() { ZipSettings::Init(); }

void Decompressor::Decompress(Stream& inputStream, Stream& outputStream, std::optional<std::uint64_t> maxBytes) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = inputStream.ReadToEnd();
    } catch (...) {
        inputStream.Close();
        throw;
    }
    inputStream.Close();

    const std::uint64_t limit = maxBytes ? *maxBytes : ZipSettings::MaxDecompressedBytes();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0, &error);
    if (!source) ThrowZip("Cannot read the archive", &error, true);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        ThrowZip("Not a readable zip archive", &error, true);
    }
    std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
    if (zip_get_num_entries(archive, 0) < 1) return;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, 0, 0, &st) != 0) ThrowZip("Cannot read the first entry", zip_get_error(archive));
    const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
    if (!name.empty() && name.back() == '/') return;  // a folder
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) {
        throw Platform::InvalidDataException("The zip entry inflates to " + std::to_string(st.size) +
                                             " bytes, more than the limit of " + std::to_string(limit));
    }
    zip_file_t* entry = zip_fopen_index(archive, 0, 0);
    if (!entry) ThrowZip("Cannot open the first entry", zip_get_error(archive));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entryGuard(entry, zip_fclose);
    std::uint8_t buffer[BufferSize];
    std::uint64_t total = 0;
    while (true) {
        const zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
        if (n < 0) ThrowZip("Corrupt deflated data", zip_file_get_error(entry));
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        // The stored size may lie, so the bytes themselves are counted.
        if (total > limit) {
            throw Platform::InvalidDataException("The zip entry inflates past the limit of " + std::to_string(limit) + " bytes");
        }
        outputStream.Write(buffer, static_cast<size_t>(n));
    }
}

void Decompressor::Decompress(const std::string& inputFilePath, const std::string& outputFilePath,
                              std::optional<std::uint64_t> maxBytes) {
    FileStream input(inputFilePath, FileMode::Open, FileAccess::Read);
    FileStream output(outputFilePath, FileMode::Create, FileAccess::Write);
    Decompress(input, output, maxBytes);
}

}  // namespace VantorEngine::Zip
