#pragma once
// Digest file names: downloaded files carry the four-character short digest of their content
// in front of the first extension dot of the file name (ui/login.ab -> ui/login.3f0a.ab).
// Only the last path segment is searched; both '/' and the backslash end it on every platform.
// Indices count bytes of the UTF-8 text.
#include <string>

#include "engine/TextArg.h"

namespace VantorEngine {

class ApplicationPathTool {
public:
    // Index of the first / last '.' of the file name, or -1.
    static int FirstIndexOfExtensionDot(TextArg path);
    static int LastIndexOfExtensionDot(TextArg path);

    // The digest before the first extension dot (or appended when there is none).
    static std::string GetLocalPathWithDigest(TextArg localPath, TextArg digest);
    // The same before the last extension dot.
    static std::string GetRelativePathWithDigest(TextArg localPath, TextArg digest);

    // The path without its digest; false (and an empty `localPath`) when it has none.
    static bool ExtractLocalPath(TextArg localPathWithDigest, std::string& localPath);
    // The four digest characters; false (and an empty `digest`) when there are none.
    static bool ExtractDigest(TextArg localPathWithDigest, std::string& digest);
};

}  // namespace VantorEngine
