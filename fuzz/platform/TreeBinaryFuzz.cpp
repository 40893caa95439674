// Bytes as the compiled form of a tree file. Beyond not crashing: a tree that reads writes back
// to its bytes (apart from the head's reserved field, which the reader does not examine), and
// no shorter piece of those bytes reads as a tree.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/behaviortree/TreeFile.h"

using namespace Platform::BehaviorTree;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes file(data, data + size);
    TreeDesc tree;
    std::string error;
    if (!ReadTreeBinary(file, tree, error)) {
        Fuzz::Check(!error.empty(), "a refused tree gives no reason");
        return 0;
    }
    Bytes expected = file;
    expected[6] = expected[7] = 0;
    Fuzz::Check(WriteTreeBinary(tree) == expected, "a tree writes back to other bytes");
    // Every cut of a well-formed file: the shortest, one byte short, and one from the input.
    for (size_t cut : {size_t{0}, size - 1, size_t{data[size - 1]} % size}) {
        TreeDesc partial;
        Fuzz::Check(!ReadTreeBinary(Bytes(data, data + cut), partial, error), "a truncated tree file reads",
                    std::to_string(cut) + " of " + std::to_string(size));
    }
    return 0;
}
