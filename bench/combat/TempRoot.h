#pragma once
// The fixtures store a preference: the benchmarks keep the application folders in a temporary
// root of their own, removed when the program ends, out of the working folder.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/Application.h"

namespace CombatBench {

inline void UseTempRoot() {
    struct Root {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vantor_combat_bench_" + std::to_string(::getpid()));
        ~Root() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Root root;
    Platform::Application::SetRoot(root.path.string());
}

}  // namespace CombatBench
