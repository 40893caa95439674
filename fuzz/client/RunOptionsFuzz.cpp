// Lines as the runner's arguments, one argument a line. Beyond not crashing: options the parser
// takes, shown as the log's start line shows them and given again (each value after "="), are
// taken again and shown the same, so the start line names the run it started.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "run/RunOptions.h"

namespace {

std::string Parse(std::vector<std::string> args, Run::RunOptions& options) {
    args.insert(args.begin(), "vantor_client_run");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return Run::ParseOptions(static_cast<int>(args.size()), argv.data(), options);
}

// The arguments that give the options as ShowOptions shows them, row by row.
std::vector<std::string> Shown(const Run::RunOptions& options) {
    std::vector<std::string> args;
    for (const auto& row : Run::OptionTable()) {
        const std::string shown = row.show(options);
        if (shown.empty()) continue;
        args.push_back(row.value ? std::string(row.name) + "=" + shown : std::string(row.name));
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    if (args.back().empty()) args.pop_back();
    Run::RunOptions options;
    if (!Parse(args, options).empty()) return 0;
    Run::RunOptions again;
    const std::string error = Parse(Shown(options), again);
    Fuzz::Check(error.empty(), "the shown options are refused", Run::ShowOptions(options) + ": " + error);
    Fuzz::Check(Run::ShowOptions(again) == Run::ShowOptions(options), "the shown options give another run",
                Run::ShowOptions(options) + " | " + Run::ShowOptions(again));
    return 0;
}
