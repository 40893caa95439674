// Bytes as the launcher's stamps of downloaded files, checked against one real file whose size
// and time are fixed. Beyond not crashing:
// - the file's digest is read exactly when no readable line stamps it with its size and time, a
//   line read as the format says (name, size, time in nanoseconds, tab-separated, the last one
//   kept for a name, a line without its end ignored);
// - saving right after the check rewrites the stamps only when they changed, and then holds just
//   that file's line;
// - what it saves reads back: the names of the input's lines, stamped on the same file and saved,
//   each check again without reading a digest.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "assets/launcher/DiskFileCheck.h"
#include "platform/EngineConsole.h"

using VantorEngine::DiskFileCheck;
using VantorEngine::MappingItem;

namespace {

constexpr const char* kName = "f.0a94.ab";  // its content's digest
constexpr std::string_view kContent = "the checked file";
constexpr std::int64_t kTime = 1700000000123456789;
constexpr size_t kMaxStamped = 64;

// The checked file's size and time as its file system keeps them (the seeds assume nanoseconds).
std::pair<std::int64_t, std::int64_t> g_mark;

using Stamps = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;

std::string Path(const std::string& name) { return (Fuzz::ScratchFolder() / name).string(); }

std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A decimal whole number with an optional minus, fitting 64 bits.
std::optional<std::int64_t> Number(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Summed on the negative side, which holds one more value.
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value < (INT64_MIN + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == INT64_MIN) return std::nullopt;
    return -value;
}

Stamps Expected(std::string_view text) {
    Stamps stamps;
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
        const std::string_view line = text.substr(0, end);
        const size_t first = line.find('\t');
        if (first == 0 || first == std::string_view::npos) continue;
        const size_t second = line.find('\t', first + 1);
        if (second == std::string_view::npos) continue;
        const auto size = Number(line.substr(first + 1, second - first - 1));
        const auto time = Number(line.substr(second + 1));
        if (size && time) stamps[std::string(line.substr(0, first))] = {*size, *time};
    }
    return stamps;
}

MappingItem Item(const std::string& name, std::int64_t size) {
    return MappingItem(name, name, size, 0, VantorEngine::LoadType::Disk);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    const std::string file = Path(kName);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kContent;
    const timespec times[2] = {{kTime / 1000000000, kTime % 1000000000}, {kTime / 1000000000, kTime % 1000000000}};
    struct stat st {};
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0 || ::stat(file.c_str(), &st) != 0)
        Fuzz::Broken("the checked file's time cannot be set");
    g_mark = {static_cast<std::int64_t>(st.st_size),
              static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stamps = Fuzz::WriteScratch(DiskFileCheck::FileName, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Stamps expected = Expected(input);
    const std::pair<std::int64_t, std::int64_t> mark = g_mark;
    const std::string file = Path(kName);
    const MappingItem item = Item(kName, mark.first);

    DiskFileCheck check(stamps);
    Fuzz::Check(check.Check(item, file) == DiskFileCheck::Verdict::Good, "the file is good");
    const auto it = expected.find(kName);
    const bool fits = it != expected.end() && it->second == mark;
    Fuzz::Check(check.DigestsRead() == (fits ? 0 : 1), "the digest is read only when no stamp fits",
                std::to_string(check.DigestsRead()));
    Fuzz::Check(check.Save().empty(), "the stamps are saved");
    const std::string line = std::string(kName) + '\t' + std::to_string(mark.first) + '\t' + std::to_string(mark.second) + '\n';
    const bool same = expected == Stamps{{kName, mark}};
    Fuzz::Check(ReadBack(stamps) == (same ? input : line), same ? "unchanged stamps are not rewritten" : "only the checked file is kept");

    // The input's names (a line holds no tab before its size, and no line end) stamped on the
    // same file and saved.
    std::vector<std::string> names;
    for (const auto& entry : expected) {
        if (names.size() == kMaxStamped) break;
        names.push_back(entry.first);
    }
    DiskFileCheck writer(stamps);
    for (const auto& name : names) writer.Stamp(name, file);
    Fuzz::Check(writer.Save().empty(), "the stamps are saved");
    DiskFileCheck reader(stamps);
    // Size 0: the stamp alone vouches for the file, whatever digest its name carries.
    for (const auto& name : names)
        Fuzz::Check(reader.Check(Item(name, 0), file) == DiskFileCheck::Verdict::Good, "a stamped name reads back", name);
    Fuzz::Check(reader.DigestsRead() == 0, "a saved stamp reads back", std::to_string(reader.DigestsRead()));
    return 0;
}
