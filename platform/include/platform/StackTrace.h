#pragma once
#include <string>

namespace Platform {

// The calling thread's stack in the dotted form "Namespace.Class:Method ()", one frame per
// line, innermost first, each line ending in '\n'. `skipFrames` drops that many frames above
// the caller. Frames without a symbol are left out.
std::string CaptureStackTrace(int skipFrames = 0);

// Return addresses only, so a failure that nobody logs costs no symbol lookups; Symbolize
// turns them into the same text CaptureStackTrace gives at the same place.
struct StackFrames {
    static constexpr int kMax = 64;
    void* frames[kMax];
    int count = 0;
};
StackFrames CaptureStackFrames(int skipFrames = 0);
std::string Symbolize(const StackFrames& frames);

// Turns one demangled C++ function name into the dotted frame form.
std::string DottedFrameName(const std::string& demangled);

}  // namespace Platform
