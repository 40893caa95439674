// Bytes as a line typed into the developer console, cut into words and run through the command
// table: the game's commands (which find no game here and say so) and probe commands that
// record what they were handed. Beyond not crashing: the words are the runs of characters
// above code 32, at most four; a line runs exactly when its first word names a command that is
// neither a cheat nor a tool, which then gets the line's words; every other line is answered
// as unknown and changes no command.
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "debug/GMCmdConsole.h"
#include "debug/GMCommdList.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"

using VantorEngine::GMCmdArgs;
using VantorEngine::GMCmdConsole;
namespace Flags = VantorEngine::GMCmdFlags;

namespace {

std::vector<std::string> Words(const std::string& text, size_t most) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 32) {
            word += c;
            continue;
        }
        if (!word.empty() && words.size() < most) words.push_back(word);
        word.clear();
    }
    if (!word.empty() && words.size() < most) words.push_back(word);
    return words;
}

std::vector<std::string> Held(const GMCmdArgs& args) {
    std::vector<std::string> words;
    for (int i = 0; i < args.Argc(); ++i) words.push_back(args.Argv(i));
    return words;
}

struct Probe {
    const char* name;
    int flags;
    bool runs;
};
constexpr Probe kProbes[] = {
    {"probe", Flags::CMD_FL_ALL, true},      {"hiddenprobe", Flags::CMD_FL_HIDE, true},
    {"soundprobe", Flags::CMD_FL_SOUND, true}, {"cheatprobe", Flags::CMD_FL_CHEAT, false},
    {"toolprobe", Flags::CMD_FL_TOOL, false},
};

std::vector<std::string> g_handed;
bool g_called = false;

std::set<std::string> Listed() {
    std::vector<GMCmdConsole::GMCmd> listed;
    GMCmdConsole::Instance()._GetCommds(listed);
    std::set<std::string> names;
    for (const auto& c : listed) names.insert(c.name);
    return names;
}

std::set<std::string>& g_listed() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    // The display commands store the settings they change.
    Platform::Application::SetRoot(Fuzz::ScratchFolder().string());
    Client::GMCommdList::RegisterCommands();
    for (const Probe& p : kProbes) {
        GMCmdConsole::Instance().AddCommand(
            p.name, "probe",
            [](const GMCmdArgs& args) -> std::optional<std::string> {
                g_called = true;
                g_handed = Held(args);
                return "handed " + std::to_string(args.Argc());
            },
            p.flags);
    }
    // Removes itself while it runs, then comes back: the answer still names it.
    GMCmdConsole::Instance().AddCommand(
        "reprobe", "probe",
        [](const GMCmdArgs&) -> std::optional<std::string> {
            g_called = true;
            GMCmdConsole::Instance().RemoveCommand("reprobe");
            GMCmdConsole::Instance().AddCommand("reprobe", "back", nullptr, Flags::CMD_FL_ALL);
            return std::nullopt;
        },
        Flags::CMD_FL_ALL);
    g_listed() = Listed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> want = Words(line, GMCmdArgs::MAX_COMMAND_ARGS);

    GMCmdArgs args(line);
    Fuzz::Check(Held(args) == want, "the words differ", line);
    Fuzz::Check(args.Argv(-1).empty() && args.Argv(args.Argc()).empty(), "a word outside the line");
    // A second line adds its words up to the bound.
    args.TokenizeString(line);
    std::vector<std::string> twice = want;
    for (const auto& w : want)
        if (twice.size() < GMCmdArgs::MAX_COMMAND_ARGS) twice.push_back(w);
    Fuzz::Check(Held(args) == twice, "a second line adds other words");

    const std::string name = want.empty() ? std::string() : want[0];
    const Probe* probe = nullptr;
    for (const Probe& p : kProbes)
        if (name == p.name) probe = &p;
    g_called = false;
    g_handed.clear();
    std::string answer;
    bool failed = false;
    try {
        answer = GMCmdConsole::Instance().ExecuteCommandText(line);
    } catch (const std::exception&) {
        // A command's own failure passes through ("throwException" fails on purpose).
        failed = true;
    }
    const std::string unknown = Platform::Format("Unknown or invalid command '{0}'!", name);
    const std::string executed = Platform::Format("Execute command '{0}' ", name);
    if (probe) {
        Fuzz::Check(g_called == probe->runs, "a probe ran against its flags", name);
        if (probe->runs) {
            Fuzz::Check(g_handed == want, "the probe got other words");
            Fuzz::Check(answer == executed + "handed " + std::to_string(want.size()), "the probe's answer", answer);
        } else {
            Fuzz::Check(answer == unknown, "a cheat or tool answered", answer);
        }
    } else if (name == "reprobe") {
        Fuzz::Check(answer == executed, "the returning command's answer", answer);
    } else if (g_listed().contains(name)) {
        Fuzz::Check(failed || answer.rfind(executed, 0) == 0, "a game command did not run", answer);
    } else {
        Fuzz::Check(!failed && answer == unknown && !g_called, "an unknown line ran", answer);
    }
    Fuzz::Check(Listed() == g_listed(), "a line changed the listed commands", line);
    return 0;
}
