// vantor_content <description.json> <export-folder> <content-folder> <server-folder> <work-folder>
#include <iostream>

#include "bundlepack/ContentBuilder.h"
#include "platform/EngineConsole.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: vantor_content <description.json> <export-folder> <content-folder> <server-folder> <work-folder>\n";
        return 2;
    }
    // The mapping code logs every file it writes; the build log needs none of it.
    Platform::EngineConsole::SetEnabled(false);
    try {
        VantorTools::Content::Build({argv[1], argv[2], argv[3], argv[4], argv[5]});
    } catch (const std::exception& e) {
        std::cerr << "vantor_content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
