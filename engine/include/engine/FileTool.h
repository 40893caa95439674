#pragma once
// Null-safe file helpers: whole-file reads that answer nothing for a missing file, whole-file
// writes that go through a temporary sibling (path + ".tmp.0506") renamed over the target, so
// a reader never sees a half-written file and there is never a moment without one; file
// digests and the digest-name comparison.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Stream.h"
#include "engine/TextArg.h"

namespace VantorEngine {

// A date and time in local time; the default is the zero date, year 1, January 1, 00:00:00.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
    bool IsZero() const { return *this == LocalDateTime{}; }
};

class FileTool {
public:
    static constexpr int _bombLength = 3;
    static constexpr const char* TempSuffix = ".tmp.0506";

    // Creates an empty file when none exists (the folder too). An existing file gives null and
    // is left as it is; with `close` the new file is closed and null returned.
    static std::unique_ptr<FileStream> Create(TextArg filePath, bool close);
    // Deletes an existing file. A failure is logged ("Counld not delete file :" + failure) and
    // gives false.
    static bool Delete(TextArg filePath);
    // Replaces `dstFilePath` by `srcFilePath`; nothing when either is empty.
    static void Move(TextArg srcFilePath, TextArg dstFilePath);

    // 0 / the zero date when missing or on any failure.
    static std::int64_t GetSize(TextArg filename);
    static LocalDateTime GetCreationtime(TextArg filename);
    static LocalDateTime GetLastWriteTime(TextArg filename);

    // Nothing for an empty path or a missing file. Text takes its encoding from a byte-order
    // mark (UTF-8 without one); the mark is not part of the text. Lines end at CR LF, LF or CR.
    static std::optional<std::string> ReadAllText(TextArg path);
    static std::optional<std::vector<std::string>> ReadAllLines(TextArg path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(TextArg path);

    // UTF-8 without byte-order mark; lines end with the platform's line end.
    static void WriteAllText(TextArg path, std::string_view contents);
    static void WriteAllLines(TextArg path, const std::vector<std::string>& contents);
    static void WriteAllBytes(TextArg path, std::span<const std::uint8_t> bytes);

    // The whole file without a leading UTF-8 byte-order mark. Throws for a missing file.
    static std::vector<std::uint8_t> ReadAllBytesNoBomb(TextArg path);

    // Digests of a whole file; the empty text for an empty path, or a missing file when
    // `checkFileExistence` is true (else the read failure is thrown).
    static std::string GetDigest(TextArg path, bool checkFileExistence);
    static std::string GetShortDigest(TextArg path, bool checkFileExistence);
    // The file exists and its short digest equals `digest` exactly (case-sensitive).
    static bool IsFileDigestRight(TextArg filefullname, TextArg digest);

    // The four characters in front of the last extension dot of `path1` equal the four at the
    // same distance from the end of `path2`.
    static bool IsDigestEquals(TextArg path1, TextArg path2);
};

}  // namespace VantorEngine

// A second home of the byte read without byte-order mark.
struct FileTools {
    static constexpr int _bombLength = 3;
    static std::vector<std::uint8_t> ReadAllBytesNoBomb(VantorEngine::TextArg path) {
        return VantorEngine::FileTool::ReadAllBytesNoBomb(path);
    }
};
