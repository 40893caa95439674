/*
 * Collects the .lua files below the source folders once and answers whether a path is among them;
 * until Init() has run, CheckValid() is false for any path.
 */
#include "app/lua/LuaPathChecker.h"

#include <algorithm>
#include <filesystem>

#include "app/lua/LuaConst.h"

namespace Client {

namespace {
// Applied on both insert and lookup, so paths differing only in slash direction match.
std::string Normalise(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}
}  // namespace

void LuaPathChecker::Init() {
    if (inited_) return;
    inited_ = true;
    namespace fs = std::filesystem;
    for (const auto& dir : LuaConst::SrcDirs()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file() && it->path().extension() == ".lua") paths_.insert(Normalise(it->path().string()));
        }
    }
}

bool LuaPathChecker::CheckValid(const std::string& fullPath) const { return paths_.count(Normalise(fullPath)) > 0; }

}  // namespace Client
