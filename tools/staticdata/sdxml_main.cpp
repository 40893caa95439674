// The static-data content tool.
//   vantor_sdxml xml2bin <folder or files...> <binary.raw> [--strict]
//   vantor_sdxml bin2xml <binary.raw> <folder>
// Exit 0 on success, 1 for data errors, 2 for a wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "../src/SdXmlMessages.h"
#include "platform/EngineConsole.h"
#include "staticdata/tools/SdXml.h"

int main(int argc, char** argv) {
    using namespace StaticData::Tools;
    std::vector<std::string> args(argv + 1, argv + argc);
    Platform::EngineConsole::SetEnabled(false);
    if (!args.empty() && args[0] == "xml2bin") {
        bool strict = false;
        std::vector<std::string> rest;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--strict") strict = true;
            else rest.push_back(args[i]);
        }
        if (rest.size() >= 2) {
            const std::string output = rest.back();
            rest.pop_back();
            return XmlToBinary(rest, output, strict, std::cerr);
        }
    } else if (args.size() == 3 && args[0] == "bin2xml") {
        return BinaryToXml(args[1], args[2], std::cerr);
    }
    std::cerr << Messages::Usage << "\n";
    return SdXmlUsage;
}
