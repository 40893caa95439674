#pragma once
// Folder helpers: recursive search that answers an empty list for a missing folder, creation,
// deletion that reports failure instead of throwing, and recursive copy.
#include <span>
#include <string>
#include <vector>

#include "engine/TextArg.h"

namespace VantorEngine {

class ExDirectory {
public:
    // All files below the folder (all depths) whose name matches the pattern ('*' any run,
    // '?' one character): the folder's own files first, then each subfolder, in name order.
    // Empty for a missing folder.
    static std::vector<std::string> GetFilesEx(TextArg path, TextArg searchPattern);
    static void Create(TextArg path, bool recursive);
    // Deletes a folder with everything in it; a failure is logged and gives false.
    static bool Delete(TextArg dirPath);
    static void Copy(TextArg sourceDirectory, TextArg targetDirectory);
    static void CopyAll(TextArg source, TextArg target);
};

}  // namespace VantorEngine
