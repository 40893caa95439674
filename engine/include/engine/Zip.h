#pragma once
// Zip archives with one deflated entry (level 9, UTF-8 entry names), written and read through
// libzip. Only the first entry of an archive is ever read; entry names never become paths.
// Decompression stops with InvalidDataException once the output would pass a limit (the
// expected size where the caller knows it, else ZipSettings' limit).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Stream.h"

namespace VantorEngine::Zip {

class ZipSettings {
public:
    // Entry names are written and read as UTF-8. Idempotent.
    static void Init();
    // The most bytes one decompression may write when the caller gives no limit.
    static std::uint64_t MaxDecompressedBytes();
    static void SetMaxDecompressedBytes(std::uint64_t bytes);
};

class Compressor {
public:
    Compressor();
    // One entry holding the rest of `inputStream`, named after the file a FileStream reads, else
    // "data.tmp". A file input stream is closed; `outputStream` is closed in every case.
    void Compress(Stream& inputStream, Stream& outputStream);
    // One entry named after the input file. The output file is created first and left behind
    // with whatever was written when the input cannot be read.
    void Compress(const std::string& inputFilePath, const std::string& outputFilePath);

    static constexpr size_t BufferSize = 8192000;
};

class Decompressor {
public:
    Decompressor();
    // Writes the data of the first entry when it is a file. `inputStream` is closed in every
    // case; `outputStream` stays open.
    void Decompress(Stream& inputStream, Stream& outputStream, std::optional<std::uint64_t> maxBytes = std::nullopt);
    // The output file exists afterwards even when nothing was written; a missing input fails
    // before it is created.
    void Decompress(const std::string& inputFilePath, const std::string& outputFilePath,
                    std::optional<std::uint64_t> maxBytes = std::nullopt);

    static constexpr size_t BufferSize = 4096;
};

}  // namespace VantorEngine::Zip
