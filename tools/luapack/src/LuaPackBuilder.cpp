/*
 * Turns folders of Lua sources into one pack, first in memory and then on disk. CollectFolders
 * reads and sorts the modules, BuildPack grows the index and the data area side by side in one
 * pass and joins them behind the head, and WritePack runs both. The output path is not touched
 * before the whole pack has been built.
 */
#include "luapack/LuaPackBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace VantorEngine::LuaPack {

namespace fs = std::filesystem;

namespace {

// Writes the low byte first: 0x1234 in 4 bytes becomes 34 12 00 00. Bits above the given width are
// dropped, so callers check the range beforehand.
void PutLE(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Seven bits per byte, low group first, with the top bit set while more follow: 300 becomes AC 02.
void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::vector<PackEntry> CollectFolders(const std::vector<std::string>& folders) {
    std::vector<PackEntry> entries;
    std::set<std::string> seen;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) throw std::runtime_error("not a folder: " + folder);
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file() && it->path().extension() == ".lua") files.push_back(it->path());
        for (const auto& file : files) {
            std::string rel = fs::relative(file, folder).generic_string();
            // Cuts the 4 characters of ".lua": "ui/menu.lua" becomes "ui/menu" and then "ui.menu".
            // A file "ui.menu.lua" gives the same name, so a clash can also arise within one
            // folder.
            rel.resize(rel.size() - 4);
            std::replace(rel.begin(), rel.end(), '/', '.');
            if (!seen.insert(rel).second) throw std::runtime_error("module " + rel + " is found twice (" + file.string() + ")");
            entries.push_back({rel, ReadAll(file)});
        }
    }
    // Directory iteration has no fixed order; sorting makes equal sources give equal packs.
    std::sort(entries.begin(), entries.end(), [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
    return entries;
}

std::string BuildPack(const std::vector<PackEntry>& entries, std::int64_t version) {
    std::set<std::string> names;
    std::string index, data;
    for (const auto& e : entries) {
        if (e.name.empty()) throw std::runtime_error("a module without a name");
        if (!names.insert(e.name).second) throw std::runtime_error("module " + e.name + " is listed twice");
        if (e.bytes.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::runtime_error("module " + e.name + " is too large for a pack");
        PutVarint(index, e.name.size());
        index += e.name;
        // The offset counts from the start of the data area, so it is taken before the bytes are
        // appended: modules of 10 and 5 bytes get 0 and 10.
        PutLE(index, data.size(), 8);
        PutLE(index, e.bytes.size(), 4);
        data += e.bytes;
    }
    if (entries.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("too many modules for a pack");
    std::string out;
    PutLE(out, static_cast<std::uint64_t>(version), 8);
    PutLE(out, index.size(), 8);
    PutLE(out, entries.size(), 4);
    // The head takes 8 + 8 + 4 = 20 bytes, so the data area begins at 20 plus the index length.
    return out + index + data;
}

void WritePack(const std::vector<std::string>& folders, const std::string& outPath, std::int64_t version) {
    std::string bytes = BuildPack(CollectFolders(folders), version);
    fs::path out(outPath);
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    fs::path tmp = out;
    // Beside the target, so the rename stays within one file system.
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, out);
}

}  // namespace VantorEngine::LuaPack
