/*
 * Keeps a process-wide table of effect paths by judge type and plays the one registered for a
 * type.
 */
#include "presentation/gfx/JudgedGfxHelper.h"

#include "presentation/gfx/UniqueGfx.h"

namespace Client {

namespace {

constexpr int kInitialKinds = 5;
constexpr int kMaxKinds = 32;

std::vector<std::string>& Table() {
    // Never deleted, so the table stays usable while other statics are being destroyed.
    static auto* table = new std::vector<std::string>(kInitialKinds);
    return *table;
}

}  // namespace

void JudgedGfxHelper::RegigeterJudgeGfx(int judgeType, const std::string& path) {
    if (judgeType < 1 || judgeType > kMaxKinds) return;
    // Types start at 1: registering type 7 in a table of 5 grows it to 7 and fills index 6.
    if (static_cast<int>(Table().size()) < judgeType) _Resize(judgeType);
    Table()[judgeType - 1] = path;
}

void JudgedGfxHelper::PlayJudgeGfx(int judgeType, float time, const Platform::Vector3& position) {
    if (judgeType < 1 || judgeType > static_cast<int>(Table().size())) return;
    const std::string& path = Table()[judgeType - 1];
    if (path.empty()) return;
    UniqueGfxUtility::PlayGfx(path, time, position, Platform::Vector3(0, 0, 0), 1, false, false);
}

void JudgedGfxHelper::_Resize(int capacity) {
    if (capacity < 0) return;
    // Entries beyond a smaller capacity are dropped, new ones are empty.
    std::vector<std::string> grown(capacity);
    for (size_t i = 0; i < Table().size() && i < grown.size(); ++i) grown[i] = Table()[i];
    Table() = std::move(grown);
}

const std::vector<std::string>& JudgedGfxHelper::JudgeGfxs() { return Table(); }

void JudgedGfxHelper::ResetForTests() { Table() = std::vector<std::string>(kInitialKinds); }

}  // namespace Client
