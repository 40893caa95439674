#pragma once
// A per-frame account of what the presentation layer shows, one JSON line per frame: the camera
// rig, the playing effect timelines, the active free-standing effects and the sound events
// posted that frame, and what the scripts' interface shows. Test and tooling support for
// headless runs.
#include <cstdio>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Client {

class PresentationTrace {
public:
    // Appends to `path`; a file that cannot be opened is reported once and the run goes on.
    // `runLine` (a JSON object naming the run) goes before the run's first frame, so the runs of
    // one file can be told apart.
    explicit PresentationTrace(std::string path, std::string runLine = {});
    ~PresentationTrace();
    PresentationTrace(const PresentationTrace&) = delete;
    PresentationTrace& operator=(const PresentationTrace&) = delete;

    // The line of the frame that just ran.
    void WriteFrame();
    // The line as WriteFrame would write it (without the newline).
    std::string FrameLine();

    // The interface's state as its scripts publish it, one entry by name ("hud", "bossBar", ...):
    // every line's `ui` holds each entry as last set, whether or not a trace is written. A null
    // value removes the entry.
    static void SetUi(const std::string& name, nlohmann::json value);
    static void ResetForTests();

private:
    std::string _path;
    std::string _runLine;
    std::FILE* _file = nullptr;
    bool _reported = false;
    size_t _soundCallsSeen = 0;
};

}  // namespace Client
