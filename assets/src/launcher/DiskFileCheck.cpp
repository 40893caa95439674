#include "assets/launcher/DiskFileCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/ApplicationPathTool.h"
#include "engine/FileTool.h"
#include "engine/Md5Utilities.h"

namespace VantorEngine {

namespace {

bool Stat(const std::string& path, struct stat& st, int& error) {
    if (::stat(path.c_str(), &st) == 0) return true;
    error = errno;
    return false;
}

std::int64_t MTime(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool ParseInt(std::string_view text, std::int64_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

DiskFileCheck::DiskFileCheck(std::string stampPath) : path_(std::move(stampPath)) {
    std::optional<std::string> text;
    try {
        // Bytes as written: a name is no text to decode, and bytes that look like a byte-order
        // mark or are no UTF-8 would otherwise lose their stamps.
        if (auto bytes = FileTool::ReadAllBytes(path_)) text.emplace(bytes->begin(), bytes->end());
    } catch (const std::exception&) {
        // No stamps: every file is read once more.
    }
    if (!text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) break;  // a cut last line is no stamp
        const std::string_view line(text->data() + start, end - start);
        start = end + 1;
        const size_t a = line.find('\t');
        const size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos || a == 0) continue;
        Mark mark;
        if (!ParseInt(line.substr(a + 1, b - a - 1), mark.size) || !ParseInt(line.substr(b + 1), mark.mtime)) continue;
        loaded_[std::string(line.substr(0, a))] = mark;
    }
}

DiskFileCheck::Verdict DiskFileCheck::Check(const MappingItem& item, const std::string& fullPath, std::string* reason) {
    const std::string& name = item.LocalPathWithDigest;
    current_.erase(name);
    struct stat st {};
    int error = 0;
    if (!Stat(fullPath, st, error)) {
        // A file where one of its folders belongs is for the write to report.
        if (error == ENOENT || error == ENOTDIR) return Verdict::Missing;
        if (reason) *reason = std::string("out of reach (") + std::strerror(error) + ")";
        return Verdict::NotAFile;
    }
    if (!S_ISREG(st.st_mode)) {
        if (reason) *reason = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
        return Verdict::NotAFile;
    }
    const Mark mark{static_cast<std::int64_t>(st.st_size), MTime(st)};
    if (item.SelfSize > 0 && mark.size != item.SelfSize) return Verdict::WrongSize;
    const auto it = loaded_.find(name);
    if (it != loaded_.end() && it->second == mark) {
        current_[name] = mark;
        return Verdict::Good;
    }
    std::string expected;
    // A name without a digest leaves the size to speak for it.
    if (!ApplicationPathTool::ExtractDigest(name, expected)) return Verdict::Good;
    ++digestsRead_;
    std::string real;
    try {
        real = FileTool::GetShortDigest(fullPath, true);
    } catch (const std::exception& e) {
        if (reason) *reason = e.what();
        return Verdict::Unreadable;
    }
    if (real != expected) {
        if (reason) *reason = real;
        return Verdict::WrongDigest;
    }
    current_[name] = mark;
    return Verdict::Good;
}

bool DiskFileCheck::ClearEmptyFolder(const std::string& path) {
    // rmdir refuses a folder with anything in it, so nothing is lost on a race.
    return ::rmdir(path.c_str()) == 0;
}

void DiskFileCheck::Stamp(const std::string& localPathWithDigest, const std::string& fullPath) {
    struct stat st {};
    int error = 0;
    if (!Stat(fullPath, st, error) || !S_ISREG(st.st_mode)) {
        current_.erase(localPathWithDigest);
        return;
    }
    current_[localPathWithDigest] = Mark{static_cast<std::int64_t>(st.st_size), MTime(st)};
}

std::string DiskFileCheck::Save() {
    if (current_ == loaded_) return {};
    std::string text;
    for (const auto& [name, mark] : current_) {
        text += name + '\t' + std::to_string(mark.size) + '\t' + std::to_string(mark.mtime) + '\n';
    }
    try {
        FileTool::WriteAllText(path_, text);
    } catch (const std::exception& e) {
        return e.what();
    }
    loaded_ = current_;
    return {};
}

}  // namespace VantorEngine
