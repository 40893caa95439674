/*
 * Shows message boxes and hints by calling global script functions. Callbacks are wrapped for the
 * script and all arguments are passed on by position, so the order here has to match the script
 * function.
 */
#include "presentation/hud/MessageUI.h"

#include <memory>

#include "app/lua/LuaManager.h"
#include "app/lua/ScriptCall.h"
#include "app/lua/ScriptNames.h"

namespace Client {

namespace {

// The module is required and the global function looked up at every call, so scripts may
// replace either at any time.
template <class... A>
void CallGlobal(const char* function, const A&... args) {
    LuaManager& lua = LuaManager::Instance();
    // Before the script state exists the request is dropped without a word to the caller, and its
    // callbacks are never run.
    if (!lua.State()) return;
    // Comes before the lookup, since loading the module may be what defines the function.
    ScriptCall::RequireIfPresent(ScriptNames::CommonGlobal);
    // A missing function is no fault of the system: nothing is logged.
    auto fn = lua.State()->GetFunction(function, false);
    if (fn.IsNone()) return;
    fn.Call(args...);
}

std::shared_ptr<Action_LuaFunction> Wrap(MessageUI::Action action) {
    // An absent action stays a null pointer instead of becoming a wrapper around an empty
    // function.
    if (!action) return nullptr;
    return std::make_shared<Action_LuaFunction>(std::move(action));
}

}  // namespace

void MessageUI::MessageBox(const std::string& text, Action action, const std::string& buttonText) {
    CallGlobal(ScriptNames::MessageBox, text, Wrap(std::move(action)), buttonText);
}

void MessageUI::ConfirmCancelBox(const std::string& text, Action confirmAction, Action cancelAction,
                                 const std::string& confirmText, const std::string& cancelText) {
    CallGlobal(ScriptNames::ConfirmCancelBox, text, Wrap(std::move(confirmAction)), Wrap(std::move(cancelAction)),
               confirmText, cancelText);
}

void MessageUI::ConfirmCancelOtherBox(const std::string& text, Action confirmAction, Action cancelAction,
                                      Action otherAction, const std::string& confirmText,
                                      const std::string& cancelText, const std::string& otherText) {
    // The labels follow the callbacks in the same order: confirm, cancel, other.
    CallGlobal(ScriptNames::ConfirmCancelOtherBox, text, Wrap(std::move(confirmAction)), Wrap(std::move(cancelAction)),
               Wrap(std::move(otherAction)), confirmText, cancelText, otherText);
}

void MessageUI::MessageHint(const std::string& text) { CallGlobal(ScriptNames::ShowHint, text); }

}  // namespace Client
