// vantor_btc: compiles a readable XML tree into the binary tree file the game loads.
//   vantor_btc <input.xml> <output.bson.bytes>
// The output is written through a temporary file and renamed, so a failed run leaves no
// half-written tree behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/behaviortree/TreeFile.h"

namespace fs = std::filesystem;
using namespace Platform::BehaviorTree;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantor_btc: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: vantor_btc <input.xml> <output.bson.bytes>");
    const std::string input = argv[1];
    const fs::path output = argv[2];

    std::ifstream in(input, std::ios::binary);
    if (!in) return Fail("cannot read " + input);
    Bytes xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    TreeDesc tree;
    std::string error;
    if (!ReadTreeXml(xml, tree, error)) return Fail(input + ": " + error);
    Bytes compiled = WriteTreeBinary(tree);

    // The writer and the reader must agree; a tree that does not read back is not shipped.
    TreeDesc check;
    if (!ReadTreeBinary(compiled, check, error) || !(check == tree)) return Fail(input + ": compiled form does not read back");

    std::error_code ec;
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
    fs::path temp = output;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot write " + temp.string());
        out.write(reinterpret_cast<const char*>(compiled.data()), static_cast<std::streamsize>(compiled.size()));
        if (!out) return Fail("cannot write " + temp.string());
    }
    fs::rename(temp, output, ec);
    if (ec) return Fail("cannot write " + output.string() + ": " + ec.message());
    return 0;
}
