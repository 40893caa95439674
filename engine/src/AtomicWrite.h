#pragma once
// Replaces a whole file: the content goes to path + ".tmp.0506" first, which is then renamed
// over the target, so the old file stays whole until the new one is complete.
#include <string>
#include <string_view>

namespace VantorEngine::AtomicWrite {

// The folder must exist (a missing one throws IOException). A failed write or rename throws
// IOException naming the reason, with the old file untouched and the temporary file removed.
void Replace(const std::string& path, std::string_view bytes);

}  // namespace VantorEngine::AtomicWrite
