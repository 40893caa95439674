// luapack -o <out.pck> [--version N] <folder>...
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "luapack/LuaPackBuilder.h"

// Returns 2 for a wrong command line, 1 when the pack cannot be built or written, and 0 otherwise,
// help included.
int main(int argc, char** argv) {
    std::string out;
    std::int64_t version = 1;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "-o" || a == "--output") && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--version" && i + 1 < argc) {
            version = std::strtoll(argv[++i], nullptr, 10);
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: luapack -o <out.pck> [--version N] <folder>...\n";
            return 0;
        } else {
            // Whatever is no option is a folder, so both may be mixed; the folders keep their
            // order.
            folders.push_back(a);
        }
    }
    if (out.empty() || folders.empty()) {
        std::cerr << "usage: luapack -o <out.pck> [--version N] <folder>...\n";
        return 2;
    }
    // The builder reports its failures by throwing; here they become one line on stderr and an
    // exit code.
    try {
        VantorEngine::LuaPack::WritePack(folders, out, version);
    } catch (const std::exception& e) {
        std::cerr << "luapack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
