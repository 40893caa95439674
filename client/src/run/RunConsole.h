#pragma once
// The headless console of --console: lines from standard input ("-": read without blocking,
// whole lines only) or from a file (one line a frame; "#" starts a comment), each run through
// the console's commit path after a frame. The result is logged as "[console] <result>",
// followed by the console's lines when the command changed them.
#include <deque>
#include <string>

namespace Run {

class ConsoleFeeder {
public:
    // "-" for standard input, else a file read whole now; an error text when it cannot be read.
    // The console's view opens after the first frame.
    std::string Open(const std::string& source);

    // Runs the next line, if one is ready and `ready` (the network session, when there is one,
    // is connected or its login failed).
    void AfterFrame(bool ready);
    // Lines read and not yet run.
    size_t pending() const { return lines_.size(); }

private:
    void ReadStandardInput();
    void Run(const std::string& line);

    bool stdin_ = false;
    bool stdinClosed_ = false;
    bool shown_ = false;
    std::deque<std::string> lines_;
    std::string partial_;
};

}  // namespace Run
