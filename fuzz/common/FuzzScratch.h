#pragma once
// A scratch folder of the fuzzing process for readers that take a path: VANTOR_FUZZ_SCRATCH
// when set (scripts/run-fuzz.sh gives each target one in memory and removes it afterwards), else
// one made on first use in /dev/shm where there is one, or under the temporary folder. libFuzzer
// ends without running exit handlers, so only the script's folder is sure to go away. A file
// system on disk would flush every rewritten file and slow the run tenfold.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p;
        if (const char* given = std::getenv("VANTOR_FUZZ_SCRATCH"); given && *given) {
            p = given;
        } else {
            std::error_code ec;
            const bool memory = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
            p = (memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
                ("vantor-fuzz-" + std::to_string(getpid()));
        }
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// Replaces the file with the bytes; returns its path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = (ScratchFolder() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return path;
}

}  // namespace Fuzz
