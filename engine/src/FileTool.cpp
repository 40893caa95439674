/*
 * Reads, writes, moves and inspects single files by path. The text, line and byte writers meet in
 * _WriteAll, which creates missing parent directories and lets AtomicWrite::Replace swap in the
 * new content. The ReadAll methods that return an optional give nullopt for a missing file and
 * otherwise load the whole file through ReadBytes, as the digest methods do. Queries answer a
 * missing file with a default value, while Create, Move and the writers throw when the operation
 * fails.
 */
#include "engine/FileTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

#include "AtomicWrite.h"
#include "TextEncoding.h"
#include "engine/EngineMessages.h"
#include "engine/ApplicationPathTool.h"
#include "engine/ExDirectory.h"
#include "engine/FileWrites.h"
#include "engine/Md5Utilities.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace fs = std::filesystem;

namespace {

// True for regular files and for links to them; a directory or an error while asking counts as
// absent.
bool FileExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    FileStream file(path, FileMode::Open, FileAccess::Read);
    return file.ReadToEnd();
}

std::string LineEnd() {
    auto p = Platform::Application::platform();
    bool windows = p == Platform::RuntimePlatform::WindowsEditor || p == Platform::RuntimePlatform::WindowsPlayer;
    return windows ? "\r\n" : "\n";
}

// "\r\n", "\n" and a lone "\r" each end a line. A break at the very end adds no empty line:
// "a\r\nb\n" gives a and b, while "a\n\n" gives a and an empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The whole content goes to the temporary sibling first, which is then renamed over the
// target: the old file stays whole until the new one is complete, and never goes missing.
void _WriteAll(TextArg path, std::string_view contents) {
    // A null or empty path is ignored without an error, so callers get no sign that nothing was
    // written.
    if (path.IsNullOrEmpty()) return;
    const std::string target = path.str();
    // An existing target proves that its directory exists, so the parent is looked at just for new
    // files.
    if (!FileExists(target)) {
        fs::path parent = fs::path(target).parent_path();
        if (!parent.empty()) ExDirectory::Create(parent.string(), true);
    }
    AtomicWrite::Replace(target, contents);
}

// Platform exceptions supply their type name and stack; others get a fixed name in front of
// what().
std::string FailureText(const std::exception& e) {
    auto* own = dynamic_cast<const Platform::Exception*>(&e);
    std::string text = own ? std::string(own->TypeName()) + ": " + own->Message() : std::string("std::exception: ") + e.what();
    if (own && !own->StackTrace().empty()) text += "\n" + own->StackTrace();
    return text;
}

LocalDateTime ToLocal(std::time_t t) {
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return {};
    // tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 is January 2000.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

// A replace that fails leaves the old file as it was and no temporary file behind: on a full
// disk every try would otherwise leave one more.
void AtomicWrite::Replace(const std::string& path, std::string_view bytes) {
    // The temporary file lies beside the target, hence normally on the same filesystem, which
    // rename needs. Its name depends on the path alone, so one Replace per path may run at a time.
    const std::string temp = path + FileTool::TempSuffix;
    // O_TRUNC clears what an interrupted earlier run may have left. The target ends up as this new
    // file, so it takes its mode from here and not from the file it replaces.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Platform::IOException("Could not replace '" + path + "': " + FileWrites::Reason(errno));
    size_t written = 0;
    int error = FileWrites::WriteAll(fd, bytes.data(), bytes.size(), written);
    // close can be the first call to report a failed write, so its result counts, but it does not
    // hide an earlier error.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        std::error_code ec;
        fs::rename(temp, path, ec);
        if (!ec) return;
        error = ec.value();
    }
    std::error_code ignored;
    // Uses its own error code so that the exception below still names the original cause.
    fs::remove(temp, ignored);
    throw Platform::IOException("Could not replace '" + path + "': " + FileWrites::Reason(error));
}

// Returns the open stream, or nullptr both when the file already exists and when close is true; a
// null result does not tell whether a file was created.
std::unique_ptr<FileStream> FileTool::Create(TextArg filePath, bool close) {
    if (filePath.IsNullOrEmpty()) throw Platform::ArgumentException("Empty path name is not legal.");
    const std::string path = filePath.str();
    if (FileExists(path)) return nullptr;
    fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec)) ExDirectory::Create(parent.string(), false);
    // CreateNew rather than a truncating mode, so a file that appears after the check above is not
    // emptied.
    auto stream = std::make_unique<FileStream>(path, FileMode::CreateNew, FileAccess::ReadWrite);
    // Returning here destroys the stream, so the caller is left with just the empty file.
    if (close) return nullptr;
    return stream;
}

bool FileTool::Delete(TextArg filePath) {
    if (filePath.IsNullOrEmpty() || !FileExists(filePath.view())) return false;
    try {
        std::error_code ec;
        // remove also returns false without an error when the file vanished after the check; that
        // is reported as a failure as well.
        if (!fs::remove(filePath.str(), ec) || ec) {
            throw Platform::IOException("Could not delete '" + filePath.str() + "': " + ec.message());
        }
        return true;
    } catch (const std::exception& e) {
        // Straight to the engine console, without the frame prefix of Console.
        Platform::EngineConsole::Log(std::string(UtilityMessages::CouldNotDeleteFile) + FailureText(e));
        return false;
    }
}

void FileTool::Move(TextArg srcFilePath, TextArg dstFilePath) {
    if (srcFilePath.IsNullOrEmpty() || dstFilePath.IsNullOrEmpty()) return;
    Delete(dstFilePath);
    const std::string src = srcFilePath.str(), dst = dstFilePath.str();
    if (!FileExists(src)) throw Platform::FileNotFoundException("Could not find file '" + src + "'.");
    // Delete reports a failure by log and return value and does not throw, so a destination that
    // could not be removed is caught here before rename would replace it.
    if (FileExists(dst)) throw Platform::IOException("Cannot create a file when that file already exists: '" + dst + "'");
    std::error_code ec;
    fs::rename(src, dst, ec);
    // rename cannot cross filesystems. The file is then copied, and the source is removed only
    // once the copy has succeeded; if that removal fails, both files exist and the exception below
    // is thrown.
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        fs::copy_file(src, dst, ec);
        if (!ec) fs::remove(src, ec);
    }
    if (ec) throw Platform::IOException("Could not move '" + src + "' to '" + dst + "': " + ec.message());
}

// 0 stands for an empty file, a missing one and a failed query alike.
std::int64_t FileTool::GetSize(TextArg filename) {
    if (!FileExists(filename.view())) return 0;
    std::error_code ec;
    auto size = fs::file_size(filename.str(), ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

LocalDateTime FileTool::GetCreationtime(TextArg filename) {
    if (!FileExists(filename.view())) return {};
    struct statx st {};
    // The kernel sets in stx_mask which of the requested fields it filled in, which is how the
    // next step tells whether a birth time exists.
    if (::statx(AT_FDCWD, filename.str().c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0) return {};
    // Filesystems without a birth time report the last change instead.
    return ToLocal((st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec);
}

LocalDateTime FileTool::GetLastWriteTime(TextArg filename) {
    if (!FileExists(filename.view())) return {};
    struct stat st {};
    if (::stat(filename.str().c_str(), &st) != 0) return {};
    return ToLocal(st.st_mtime);
}

// nullopt means there is no such file, while an empty file gives an empty string. Errors while
// reading an existing file are not caught here.
std::optional<std::string> FileTool::ReadAllText(TextArg path) {
    if (!FileExists(path.view())) return std::nullopt;
    return TextEncoding::DecodeWithBom(ReadBytes(path.str()));
}

std::optional<std::vector<std::string>> FileTool::ReadAllLines(TextArg path) {
    if (!FileExists(path.view())) return std::nullopt;
    return SplitLines(TextEncoding::DecodeWithBom(ReadBytes(path.str())));
}

std::optional<std::vector<std::uint8_t>> FileTool::ReadAllBytes(TextArg path) {
    if (!FileExists(path.view())) return std::nullopt;
    return ReadBytes(path.str());
}

void FileTool::WriteAllText(TextArg path, std::string_view contents) { _WriteAll(path, contents); }

void FileTool::WriteAllLines(TextArg path, const std::vector<std::string>& contents) {
    const std::string end = LineEnd();
    std::string text;
    // The last line gets an ending too. ReadAllLines adds no empty line for it, so lines without
    // breaks of their own come back unchanged.
    for (const auto& line : contents) text.append(line).append(end);
    _WriteAll(path, text);
}

void FileTool::WriteAllBytes(TextArg path, std::span<const std::uint8_t> bytes) {
    // The view just relabels the bytes as char; no text conversion takes place, and zero bytes are
    // kept because the length is passed along.
    _WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> FileTool::ReadAllBytesNoBomb(TextArg path) {
    FileStream file(path.str(), FileMode::Open, FileAccess::Read);
    const std::int64_t length = file.Length();
    // Files above 2147483647 bytes, the largest 32-bit signed value, are refused before the buffer
    // is allocated.
    if (length > 2147483647LL) throw Platform::IOException(UtilityMessages::FileTooLong);
    std::int64_t offset = 0;
    if (length >= _bombLength) {
        std::uint8_t bom[_bombLength];
        size_t got = 0;
        // A single Read may return fewer bytes than asked for, so it is repeated until the mark is
        // complete or the file ends.
        while (got < sizeof bom) {
            size_t n = file.Read(bom + got, sizeof bom - got);
            if (n == 0) break;
            got += n;
        }
        if (got == 3 && bom[0] == 0xEF && bom[1] == 0xBB && bom[2] == 0xBF) {
            // The UTF-8 byte order mark is skipped by staying where the stream is: a 10-byte file
            // with the mark gives the 7 bytes behind it.
            offset = 3;
        } else {
            // The bytes just tested are content, so reading starts over at the beginning.
            file.Seek(0);
        }
    }
    std::vector<std::uint8_t> result(static_cast<size_t>(length - offset));
    size_t filled = 0;
    while (filled < result.size()) {
        size_t n = file.Read(result.data() + filled, result.size() - filled);
        // The file became shorter after its length was taken; throwing avoids returning a result
        // padded with zeros.
        if (n == 0) throw Platform::EndOfStreamException("Unable to read beyond the end of the stream.");
        filled += n;
    }
    return result;
}

// An empty string means a missing path or file. With checkFileExistence false, the existence test
// is skipped and a missing file is left to ReadBytes.
std::string FileTool::GetDigest(TextArg path, bool checkFileExistence) {
    if (path.IsNullOrEmpty() || (checkFileExistence && !FileExists(path.view()))) return {};
    return Md5Utilities::GetDigest(std::span<const std::uint8_t>(ReadBytes(path.str())));
}

std::string FileTool::GetShortDigest(TextArg path, bool checkFileExistence) {
    if (path.IsNullOrEmpty() || (checkFileExistence && !FileExists(path.view()))) return {};
    return Md5Utilities::GetShortDigest(std::span<const std::uint8_t>(ReadBytes(path.str())));
}

bool FileTool::IsFileDigestRight(TextArg filefullname, TextArg digest) {
    if (!FileExists(filefullname.view())) return false;
    // The comparison is exact, so digest must have the form and letter case that GetShortDigest
    // produces.
    return Md5Utilities::GetShortDigest(std::span<const std::uint8_t>(ReadBytes(filefullname.str()))) == digest.view();
}

// Compares names and opens no file: the four characters before the extension dot of path1 must
// equal those at the same distance from the end of path2.
bool FileTool::IsDigestEquals(TextArg path1, TextArg path2) {
    if (path1.IsNull() || path2.IsNull() || path1.size() < 5 || path2.size() < 5) return false;
    const int i = ApplicationPathTool::LastIndexOfExtensionDot(path1);
    if (i < 0) return false;
    // Counts from four characters before the dot to the end. "ui_ab12.png" has 11 characters and
    // its dot at 7, so n is 8; in "icon_ab12.png", 13 - 8 = 5 is where "ab12" starts. Extensions
    // of different length shift that position, so such names normally do not match.
    const size_t n = path1.size() - static_cast<size_t>(i) + 4;
    // The first test also ensures that the dot is at index 4 or later, without which i - 4 below
    // would wrap around.
    if (path1.size() < n || path2.size() < n) return false;
    return path1.view().substr(static_cast<size_t>(i) - 4, 4) == path2.view().substr(path2.size() - n, 4);
}

}  // namespace VantorEngine
