// Bytes as a user's drop placement file, read at login. Beyond not crashing: a file that is
// read stays in place and saves back to a file that reads as the same record; one that is not
// is set aside and leaves an empty record.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "encounters/DropLocalConfig.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"

namespace {

namespace fs = std::filesystem;
using Client::Drop::DropLocalConfig;

std::string Root() {
    static const std::string root = [] {
        const fs::path dir = fs::temp_directory_path() / ("drop_file_fuzz." + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir.string();
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEcho(false);
    Platform::Application::SetRoot(Root());
    fs::create_directories(Platform::Application::persistentDataPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& config = DropLocalConfig::Instance();
    config.ResetForTests();
    const std::string file = config.Path();
    fs::remove(file + ".damaged");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    config.OnLoginFinish("");
    if (!fs::exists(file)) {
        Fuzz::Check(fs::exists(file + ".damaged"), "a refused file is set aside");
        Fuzz::Check(config.Data().rooms.Count() == 0 && config.Data()._stagegId == 0, "a refused file leaves an empty record");
        return 0;
    }
    const std::string first = config.Data().ToJson().dump();
    config.Save();
    config.OnLoginFinish("");
    Fuzz::Check(fs::exists(file), "a saved file reads back");
    Fuzz::Check(config.Data().ToJson().dump() == first, "a saved record reads back the same", first);
    return 0;
}
