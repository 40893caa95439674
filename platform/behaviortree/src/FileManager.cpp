/*
 * Reads whole files into memory and keeps track of which file manager is in use. Constructing a
 * FileManager installs it, Current returns the installed one or a default, and destroying the
 * installed one brings the default back. DirOpen collects the matching paths, sorts them and reads
 * them through FileOpen.
 */
#include "platform/behaviortree/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Platform::BehaviorTree {

namespace fs = std::filesystem;

namespace {
FileManager* g_installed = nullptr;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

FileManager::FileManager() { g_installed = this; }
// Leaves g_installed alone, so making the fallback in Current does not install it.
FileManager::FileManager(DefaultTag) {}

FileManager::~FileManager() {
    if (g_installed == this) g_installed = nullptr;
}

FileManager& FileManager::Current() {
    // Never deleted, so it stays usable while static objects are destroyed.
    static FileManager* fallback = new FileManager(DefaultTag{});
    return g_installed ? *g_installed : *fallback;
}

std::optional<Bytes> FileManager::FileOpen(const std::string& filePath, const std::string& ext) {
    std::string path = filePath + ext;
    // Compiled trees are shipped as ".bson.bytes".
    if (ext == ".bson" && !FileExist(filePath, ext)) path += ".bytes";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

void FileManager::FileClose(const std::string&, const std::string&, Bytes& fileHandle) {
    fileHandle.clear();
    fileHandle.shrink_to_fit();
}

std::optional<std::vector<std::optional<Bytes>>> FileManager::DirOpen(const std::string& szDir, const std::string& ext) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(szDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string path = it->path().string();
        if (EndsWith(path, ext)) names.push_back(path);
    }
    // A listing that breaks off gives nullopt, not a partial result.
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    std::vector<std::optional<Bytes>> out;
    // The paths already end in ext; a file that cannot be read leaves an empty entry in its place.
    for (const auto& n : names) out.push_back(FileOpen(n, ""));
    return out;
}

bool FileManager::FileExist(const std::string& filePath, const std::string& ext) {
    std::error_code ec;
    return fs::is_regular_file(filePath + ext, ec);
}

}  // namespace Platform::BehaviorTree
