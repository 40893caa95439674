#pragma once
// What the headless runner does for the launcher: installs the built-in resources with the
// run's own server list, moves web transfers on between frames, and plays the user who answers
// the download prompt.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Run {

// Copies the build's built-in resources into the data folder's resources, as installing the
// application would, and writes their "cdn_server.json" naming `servers` (config and resource
// address alike), keeping the product version and channel of the built-in list. Returns an
// error text, empty on success.
std::string InstallBuiltin(const std::string& builtinFolder, const std::vector<std::string>& servers);
// The installed copy of the built-in server list, naming `servers`; an error text or empty.
std::string WriteServerList(const std::string& builtinFolder, const std::vector<std::string>& servers);

// Moves every running web transfer on until none runs or `limit` has passed, so a request's
// completion lands in the frame after it was sent whatever the network's timing. False when
// the limit ran out or `stop` said to stop waiting.
bool SettleWebRequests(std::chrono::milliseconds limit = std::chrono::seconds(30), const std::function<bool()>& stop = nullptr);

// Settles each launcher frame's web transfers and tells when they have held the launcher up for
// 30 s: one transfer that long, or a run of frames that each waited a second or more (a server
// that accepts and never answers, asked again after every timeout). Once a stall, until a frame
// goes by without waiting.
class TransferWatch {
public:
    // True when the warning is due after this frame's settling.
    bool SettleFrame(const std::function<bool()>& stop);
    static constexpr const char* Warning = "[run] web transfers have kept the launcher waiting for 30 s";

private:
    std::chrono::steady_clock::duration held_{};
    bool warned_ = false;
};

// The user in front of the launcher window: told every line the window reports, it answers the
// download prompt after the frame that showed it (confirm, or cancel when asked to), and presses
// the button of an error box, which quits.
class PromptAnswerer {
public:
    // `pressErrorBoxes`: a headless run's user, who acknowledges an error box instead of leaving
    // the launcher behind it until the frames run out.
    explicit PromptAnswerer(bool cancel, bool pressErrorBoxes = false) : cancel_(cancel), pressErrorBoxes_(pressErrorBoxes) {}
    void Watch(const std::string& line);
    // Presses the pending answer; true when one was pressed.
    bool AfterFrame();
    bool Cancelled() const { return cancelled_; }
    // The text of the error box pressed, empty when none was.
    const std::string& ErrorBox() const { return errorBox_; }

private:
    bool PressBox();

    bool cancel_;
    bool pressErrorBoxes_;
    bool cancelled_ = false;
    std::string pending_;
    std::string pendingBox_;
    std::string errorBox_;
};

// What a launcher's error box means, in English whatever language it shows; "" for a text that
// is none of the launcher's boxes.
std::string ErrorBoxMeaning(const std::string& box);

// The line that says a stop signal cut the resource download short (files written, files still
// missing), or "" when no download was under way.
std::string StoppedDownload(int signal);

}  // namespace Run
