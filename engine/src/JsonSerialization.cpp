/*
 * Supplies the file and parsing steps behind JSON loading and saving. Text is read through
 * FileTool, parsed with failures turned into a FormatException, and written back through
 * AtomicWrite.
 */
#include "engine/JsonSerialization.h"

#include <filesystem>

#include "AtomicWrite.h"
#include "engine/FileTool.h"
#include "platform/JsonInput.h"

namespace VantorEngine::JsonDetail {

std::optional<std::string> ReadText(TextArg path) { return FileTool::ReadAllText(path); }

nlohmann::json ParseDocument(std::string_view content) {
    nlohmann::json j;
    std::string error;
    if (!Platform::ParseJsonText(content, j, error)) throw Platform::FormatException(error);
    return j;
}

void WriteText(TextArg path, std::string_view text, bool byteOrderMark) {
    std::string bytes;
    // These three bytes are the UTF-8 byte order mark and must come before any text.
    if (byteOrderMark) bytes = "\xEF\xBB\xBF";
    bytes.append(text);
    AtomicWrite::Replace(path.str(), bytes);
}

void EnsureFile(TextArg path) {
    std::error_code ec;
    if (!std::filesystem::exists(path.str(), ec)) FileTool::Create(path, true);
}

}  // namespace VantorEngine::JsonDetail
