#pragma once
// The benchmarks' temporary files live in one folder of this process's own (mkdtemp), made on
// first use and removed with everything in it when the program ends, so that two runs at once
// never write each other's files.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace BenchTemp {

inline const std::filesystem::path& Dir() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string name = (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
            if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder for the benchmark");
            path = name;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

inline std::string File(const std::string& name) { return (Dir() / name).string(); }

}  // namespace BenchTemp
