/*
 * Stands in for the installer and the user when the launcher runs without a window. Installation
 * copies the built-in resources and then writes the server list over the copied one. During the
 * run, TransferWatch waits for web transfers between frames, and PromptAnswerer notes boxes from
 * the reported lines in Watch and presses their buttons later in AfterFrame. ErrorBoxMeaning and
 * StoppedDownload turn the way a run ended into readable text.
 */
#include "run/RunLauncher.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "assets/launcher/Launcher.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/ResourceDownloader.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "client/Main.h"
#include "engine/Console.h"
#include "engine/TransformExtension.h"
#include "platform/JsonInput.h"
#include "platform/assets/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/web/WebRequest.h"

namespace Run {

namespace fs = std::filesystem;
namespace LM = Client::Launcher::LauncherMessages;

namespace {

constexpr const char* ConfirmBoxPrefix = "confirm box: ";
constexpr const char* MessageBoxPrefix = "message box: ";
constexpr const char* ServerListFile = "cdn_server.json";

}  // namespace

std::string InstallBuiltin(const std::string& builtinFolder, const std::vector<std::string>& servers) {
    const fs::path to = Platform::Resources::folder();
    std::error_code ec;
    fs::create_directories(to, ec);
    // Existing files are overwritten, but files in the target that the built-in folder lacks are
    // left alone. A failed create_directories skips the copy and its error is reported below.
    if (!ec) fs::copy(builtinFolder, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return "the built-in resources cannot be installed into " + to.string() + ": " + ec.message();
    // Has to follow the copy, which would otherwise put the built-in list back over the run's own.
    return WriteServerList(builtinFolder, servers);
}

std::string WriteServerList(const std::string& builtinFolder, const std::vector<std::string>& servers) {
    const fs::path to = Platform::Resources::folder();
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    {
        std::ifstream in(fs::path(builtinFolder) / ServerListFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        nlohmann::ordered_json builtIn;
        std::string error;
        // A list that is absent, unreadable or not a JSON object is no error: the output then
        // starts from an empty object and holds just the servers.
        if (Platform::ParseJsonText(text, builtIn, error) && builtIn.is_object()) list = std::move(builtIn);
    }
    auto entries = nlohmann::ordered_json::array();
    for (size_t i = 0; i < servers.size(); ++i) {
        // Numbering starts at 1, so two addresses become "server1" and "server2", each address
        // standing in both fields of its entry.
        entries.push_back({{"name", "server" + std::to_string(i + 1)}, {"config_http", servers[i]}, {"server_http", servers[i]}});
    }
    // Replaces the built-in servers as a whole, while the other keys keep their values and order.
    list["servers"] = entries;
    const fs::path file = to / ServerListFile;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << list.dump(2) << "\n";
    // Closed before the test, since buffered text may reach the disk just now and a full disk
    // would show up here.
    out.close();
    if (!out) return "the server list " + file.string() + " cannot be written";
    return {};
}

bool SettleWebRequests(std::chrono::milliseconds limit, const std::function<bool()>& stop) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Pumped once before the loop, so with nothing running the call returns true without sleeping,
    // even with a limit of zero.
    Platform::WebRequest::PumpAll();
    while (Platform::WebRequest::runningCount() > 0) {
        // Giving up leaves the unfinished transfers running, and a later call can go on with them.
        if (std::chrono::steady_clock::now() >= deadline || (stop && stop())) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Platform::WebRequest::PumpAll();
    }
    return true;
}

bool TransferWatch::SettleFrame(const std::function<bool()>& stop) {
    constexpr auto limit = std::chrono::seconds(30);
    const auto start = std::chrono::steady_clock::now();
    const bool settled = SettleWebRequests(limit, stop);
    const auto waited = std::chrono::steady_clock::now() - start;
    // A requested stop cuts the wait short, so this frame is neither counted as a stall nor used
    // to reset one.
    if (stop && stop()) return false;
    if (waited < std::chrono::seconds(1)) {
        held_ = {};
        warned_ = false;
        return false;
    }
    held_ += waited;
    // Three settled frames of 10 s each bring held_ to 30 s and warn at the third. A single frame
    // that ran into the limit has settled false and warns at once. warned_ then keeps the stall
    // quiet until a short wait clears it.
    if (warned_ || (settled && held_ < limit)) return false;
    warned_ = true;
    return true;
}

void PromptAnswerer::Watch(const std::string& line) {
    // Every message box of the launcher is a failure whose one button quits.
    if (pressErrorBoxes_ && line.rfind(MessageBoxPrefix, 0) == 0) {
        const std::string text = line.substr(std::char_traits<char>::length(MessageBoxPrefix));
        // Cuts the trailing button list: "message box: Disk full [OK]" leaves "Disk full". Without
        // " [" the text stays whole.
        pendingBox_ = text.substr(0, text.rfind(" ["));
        return;
    }
    // The download prompt is the window's only confirm box.
    if (line.rfind(ConfirmBoxPrefix, 0) != 0) return;
    std::string text = line.substr(std::char_traits<char>::length(ConfirmBoxPrefix));
    text = text.substr(0, text.rfind(" ["));
    // The second cut is for the second button: "12 MB? [Yes] [No]" becomes "12 MB? [Yes]" above
    // and "12 MB?" here.
    pending_ = text.substr(0, text.rfind(" ["));
}

bool PromptAnswerer::PressBox() {
    const std::string text = std::move(pendingBox_);
    // A moved-from string has no guaranteed content, and AfterFrame takes a non-empty one for a
    // box still to be pressed.
    pendingBox_.clear();
    auto* window = Client::Launcher::UIDownload::Instance().Resource();
    auto* panel = window ? VantorEngine::TransformExtension::DeepFindEx(window->transform(), LM::MessageBoxPanel) : nullptr;
    auto* part = panel ? VantorEngine::TransformExtension::DeepFindEx(panel, LM::ConfirmButton) : nullptr;
    auto* button = part ? part->gameObject()->GetComponent<Platform::Button>() : nullptr;
    VantorEngine::Console::Log("[run] error box: " + text + " -> press its button");
    // Recorded before the press, so ErrorBox names the box even when its button cannot be pressed.
    errorBox_ = text;
    if (!button || !button->Click()) {
        VantorEngine::Console::LogError("[run] the error box's button cannot be pressed");
        return false;
    }
    return true;
}

bool PromptAnswerer::AfterFrame() {
    // An error box goes first; a download prompt noted as well keeps its place for a later frame.
    if (!pendingBox_.empty()) return PressBox();
    if (pending_.empty()) return false;
    const std::string text = std::move(pending_);
    // Cleared before the press, so a prompt whose button cannot be pressed is tried once and not
    // again after each frame.
    pending_.clear();
    // Pressed between frames, not from inside the step that showed the prompt.
    auto* window = Client::Launcher::UIDownload::Instance().Resource();
    auto* panel = window ? VantorEngine::TransformExtension::DeepFindEx(window->transform(), LM::MessageCancelPanel) : nullptr;
    auto* part = panel ? VantorEngine::TransformExtension::DeepFindEx(panel, cancel_ ? LM::CancelButton : LM::ConfirmButton) : nullptr;
    auto* button = part ? part->gameObject()->GetComponent<Platform::Button>() : nullptr;
    VantorEngine::Console::Log("[run] download prompt: " + text + (cancel_ ? " -> cancel" : " -> confirm"));
    if (!button || !button->Click()) {
        VantorEngine::Console::LogError("[run] the download prompt's button cannot be pressed");
        return false;
    }
    // Reached after an accepted click, so Cancelled does not report a cancel that failed to get
    // through.
    if (cancel_) cancelled_ = true;
    return true;
}

std::string ErrorBoxMeaning(const std::string& box) {
    using Client::Launcher::UILocaleConfig;
    // The titles are looked up at the call and compared exactly, so the language must still be the
    // one the box was shown in, and `box` must be the text without its buttons.
    if (box == UILocaleConfig::NetErrorTitle()) return "no content server answered with the files";
    if (box == UILocaleConfig::NotEnoughDisk())
        return "the disk folder cannot take the files: not enough free space, or a file cannot be written; the log names it";
    if (box == UILocaleConfig::ServerClientNotMatch()) return "this client's version is not the one the content server asks for";
    return {};
}

std::string StoppedDownload(int signal) {
    auto* launcher = dynamic_cast<Client::Launcher::Launcher*>(Client::Main::_Application);
    auto* fsm = launcher ? launcher->FSM() : nullptr;
    auto* state = fsm ? dynamic_cast<Client::Launcher::DownloadResourcesState*>(fsm->CurrentState()) : nullptr;
    // Each link of this chain yields null when the launcher is absent, in another state or at
    // another step, and null ends in the empty result below.
    auto step = state ? std::dynamic_pointer_cast<VantorEngine::ResourceDownloader>(state->Step()) : nullptr;
    if (!step || !step->Downloading()) return {};
    const int missing = step->FilesMissing();
    // With one file written and three missing the line ends "1 file written, 3 still missing; the
    // next start fetches them".
    return "[run] the download was stopped by signal " + std::to_string(signal) + ": " + std::to_string(step->FilesWritten()) +
           (step->FilesWritten() == 1 ? " file" : " files") + " written, " + std::to_string(missing) + " still missing" +
           (missing > 0 ? "; the next start fetches them" : "");
}

}  // namespace Run
