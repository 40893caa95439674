#pragma once
// The script sources of a development checkout, for development tools.
#include <set>
#include <string>

#include "engine/Singleton.h"

namespace Client {

class LuaPathChecker : public VantorEngine::Singleton<LuaPathChecker> {
public:
    // Once: every "*.lua" below each existing folder of LuaConst::SrcDirs, as normalised paths.
    void Init();
    bool CheckValid(const std::string& fullPath) const;
    void ResetForTests() {
        paths_.clear();
        inited_ = false;
    }

private:
    friend class VantorEngine::Singleton<LuaPathChecker>;
    LuaPathChecker() = default;
    std::set<std::string> paths_;
    bool inited_ = false;
};

}  // namespace Client
