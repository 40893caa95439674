#pragma once
// Where the binding layer's own lines and the scripts' logging globals go. The platform layer
// writes to the engine console by default; the host points these at its logging front end.
#include <functional>
#include <string>

namespace Platform::Lua {

struct LuaLog {
    using Sink = std::function<void(const std::string&)>;
    static Sink info;
    static Sink warning;
    static Sink error;
    // Designer-facing error lines (falls back to error when unset).
    static Sink designerError;
    // Inside the engine's editor print also appends the traceback.
    static bool isEditor;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void DesignerError(const std::string& text);
    static void ResetForTests();
};

}  // namespace Platform::Lua
