#pragma once
// The one failure type for script errors that reach C++: the script's message and the
// traceback its message handler wrote.
#include <string>

#include "platform/Exception.h"

namespace Platform::Lua {

class LuaException : public Platform::Exception {
public:
    // fullText is the handler's text: message, a line feed, then "stack traceback:...".
    explicit LuaException(const std::string& fullText, int skipFrames = 0);
    const char* TypeName() const override { return "LuaInterface.LuaException"; }

    // The script's own message, without the traceback.
    const std::string& LuaMessage() const { return luaMessage_; }
    // From "stack traceback:" on; empty when the error carried none.
    const std::string& Traceback() const { return traceback_; }

private:
    std::string luaMessage_;
    std::string traceback_;
};

}  // namespace Platform::Lua
