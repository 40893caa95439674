#include "presentation/MessageUI.h"

#include "app/lua/LuaManager.h"
#include "platform/lua/LuaDelegate.h"

namespace Client {

// Message boxes are drawn by the scripts' global message box function.
void MessageUI::MessageBox(const std::string& text, std::function<void()> action, const std::string& buttonText) {
    LuaManager& lua = LuaManager::Instance();
    if (!lua.Inited) return;
    auto global = lua.RequireLuaTable("Common.Global");
    if (!global) return;
    auto fn = global.GetLuaFunction("glb_MessageBox");
    if (!fn) return;
    fn.Call(text, action, buttonText);
}

}  // namespace Client
