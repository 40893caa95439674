#pragma once
#include <string>

namespace Platform {

// The calling thread's stack in the dotted form "Namespace.Class:Method ()", one frame per
// line, innermost first, each line ending in '\n'. `skipFrames` drops that many frames above
// the caller. Frames without a symbol are left out.
std::string CaptureStackTrace(int skipFrames = 0);

// Turns one demangled C++ function name into the dotted frame form.
std::string DottedFrameName(const std::string& demangled);

}  // namespace Platform
