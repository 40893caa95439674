// vantor_abpack build <source-folder> <out-folder> [<description>...]
// vantor_abpack manifest <source-folder> <out-file>
// vantor_abpack list <bundle.ab>
#include <iostream>
#include <string>
#include <vector>

#include "bundlepack/BundlePacker.h"
#include "platform/EngineConsole.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/UiCodecs.h"

namespace {

constexpr const char* kUsage =
    "usage: vantor_abpack build <source-folder> <out-folder> [<description>...]\n"
    "       vantor_abpack manifest <source-folder> <out-file>\n"
    "       vantor_abpack list <bundle.ab>\n";

}  // namespace

int main(int argc, char** argv) {
    namespace Pack = VantorTools::BundlePack;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        (args.empty() ? std::cerr : std::cout) << kUsage;
        return args.empty() ? 2 : 0;
    }
    // Warnings of the asset reader (a component type this build lacks) go to the build log.
    Platform::EngineConsole::AddCallback(
        Platform::EngineConsole::Callback([](const std::string& message, const std::string&, Platform::LogType type) {
            if (type == Platform::LogType::Warning) std::cerr << "vantor_abpack: warning: " << message << "\n";
        }));
    // The platform's component codecs, so templates keep every component the game can read.
    Platform::RegisterRenderTemplateCodecs();
    Platform::RegisterUiTemplateCodecs();
    try {
        const std::string& command = args[0];
        if (command == "build" && args.size() >= 3) {
            std::vector<std::string> descriptions(args.begin() + 3, args.end());
            if (descriptions.empty()) descriptions = Pack::FindDescriptions(args[1]);
            for (const std::string& d : descriptions) Pack::PackBundle(args[1], d, args[2]);
        } else if (command == "manifest" && args.size() == 3) {
            Pack::WriteManifest(args[1], args[2]);
        } else if (command == "list" && args.size() == 2) {
            for (const std::string& line : Pack::ListBundle(args[1])) std::cout << line << "\n";
        } else {
            std::cerr << kUsage;
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "vantor_abpack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
