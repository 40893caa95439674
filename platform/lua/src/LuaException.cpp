#include "platform/lua/LuaException.h"

namespace Platform::Lua {

LuaException::LuaException(const std::string& fullText, int skipFrames)
    : Platform::Exception(fullText, skipFrames + 1) {
    auto at = fullText.find("stack traceback:");
    if (at == std::string::npos) {
        luaMessage_ = fullText;
    } else {
        luaMessage_ = fullText.substr(0, at > 0 && fullText[at - 1] == '\n' ? at - 1 : at);
        traceback_ = fullText.substr(at);
    }
}

}  // namespace Platform::Lua
