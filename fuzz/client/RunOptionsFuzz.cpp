// Lines as the runner's arguments, one argument a line. Beyond not crashing: options the parser
// takes, shown as the log's start line shows them and given again as that line's words, are
// taken again and shown the same, so the start line names the run it started (for values
// without blanks, which the line does not quote).
#include <cstddef>
#include <cstdint>
#include <optional>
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

bool HasBlank(const std::string& text) { return text.find_first_of(" \t\n\r\v\f") != std::string::npos; }

// The start line's words; nothing when a value holds a blank or is empty, which the line
// cannot show apart.
std::optional<std::vector<std::string>> Words(const Run::RunOptions& options, const std::string& line) {
    for (const auto& row : Run::OptionTable())
        if (std::string(row.name) != "--content-server" && HasBlank(row.show(options))) return std::nullopt;
    for (const auto& url : options.contentServers)
        if (url.empty() || HasBlank(url)) return std::nullopt;
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ') words.emplace_back();
        else words.back() += c;
    }
    return words;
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
    const std::string line = Run::ShowOptions(options);
    const auto words = Words(options, line);
    if (line.empty() || !words) return 0;
    Run::RunOptions again;
    const std::string error = Parse(*words, again);
    Fuzz::Check(error.empty(), "the shown options are refused", line + ": " + error);
    Fuzz::Check(Run::ShowOptions(again) == line, "the shown options give another run", line + " | " + Run::ShowOptions(again));
    return 0;
}
