// Bytes as the readable form of a tree file. Beyond not crashing: a tree that reads compiles to
// the binary form, which reads back as the same tree (what the tree compiler relies on).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/behaviortree/TreeFile.h"

using namespace Platform::BehaviorTree;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes xml(data, data + size);
    TreeDesc tree;
    std::string error;
    if (!ReadTreeXml(xml, tree, error)) {
        Fuzz::Check(!error.empty(), "a refused tree gives no reason");
        return 0;
    }
    TreeDesc back;
    Fuzz::Check(ReadTreeBinary(WriteTreeBinary(tree), back, error), "a compiled tree does not read", error);
    Fuzz::Check(back == tree, "a compiled tree reads back as another tree");
    return 0;
}
