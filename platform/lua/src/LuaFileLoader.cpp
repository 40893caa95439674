#include "platform/lua/LuaFileLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform::Lua {

namespace fs = std::filesystem;

namespace {
LuaFileLoader* g_installed = nullptr;

LuaFileLoader& Plain() {
    static LuaFileLoader* plain = new LuaFileLoader();
    return *plain;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The folder part of a pattern ("/a/b/?.lua" -> "/a/b").
std::string RootOf(const std::string& pattern) {
    auto q = pattern.find('?');
    std::string head = pattern.substr(0, q);
    auto slash = head.rfind('/');
    return slash == std::string::npos ? std::string(".") : head.substr(0, slash);
}

bool Inside(const fs::path& file, const fs::path& root) {
    auto f = file.lexically_normal();
    auto r = root.lexically_normal();
    auto mm = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return mm.first == r.end() || (std::next(mm.first) == r.end() && mm.first->empty());
}
}  // namespace

LuaFileLoader::~LuaFileLoader() {
    if (g_installed == this) g_installed = nullptr;
}

void LuaFileLoader::Dispose() { searchPaths_.clear(); }

LuaFileLoader& LuaFileLoader::Current() { return g_installed ? *g_installed : Plain(); }

void LuaFileLoader::Install(LuaFileLoader* loader) { g_installed = loader; }

void LuaFileLoader::AddSearchPath(const std::string& pattern) {
    if (pattern.empty()) return;
    std::string p = pattern;
    if (p.find('?') == std::string::npos) {
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        p += "/?.lua";
    }
    if (std::find(searchPaths_.begin(), searchPaths_.end(), p) == searchPaths_.end()) searchPaths_.push_back(p);
}

void LuaFileLoader::RemoveSearchPath(const std::string& pattern) {
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), pattern), searchPaths_.end());
}

std::string LuaFileLoader::FindFile(const std::string& fileName) const {
    if (fileName.empty()) return {};
    if (fileName.front() == '/') {
        // Absolute names are honoured only inside a configured folder.
        std::string path = fileName;
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".lua") != 0) path += ".lua";
        fs::path normal = fs::path(path).lexically_normal();
        for (const auto& pattern : searchPaths_) {
            if (Inside(normal, RootOf(pattern)) && IsFile(normal.string())) return normal.string();
        }
        return {};
    }
    std::string name = fileName;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".lua") == 0) name.resize(name.size() - 4);
    std::replace(name.begin(), name.end(), '.', '/');
    for (const auto& pattern : searchPaths_) {
        std::string candidate = pattern;
        auto q = candidate.find('?');
        candidate.replace(q, 1, name);
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> LuaFileLoader::ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> LuaFileLoader::ReadFile(const std::string& fileName) {
    std::string path = FindFile(fileName);
    if (path.empty()) return std::nullopt;
    return ReadWhole(path);
}

std::string LuaFileLoader::FindFileError(const std::string& fileName) {
    return "no script " + fileName + " in the search list";
}

}  // namespace Platform::Lua
