#pragma once
// Opens the scripts' message box, confirm/cancel boxes and hint. The scripts draw them and call
// back the wrapped action of the button pressed; without an interpreter, the module or the
// function nothing shows.
#include <string>

#include "app/lua/Action_LuaFunction.h"
#include "engine/Singleton.h"

namespace Client {

class MessageUI : public VantorEngine::Singleton<MessageUI> {
public:
    using Action = Action_LuaFunction::Action;

    // A missing action reaches the script as nil.
    void MessageBox(const std::string& text, Action action, const std::string& buttonText);
    void ConfirmCancelBox(const std::string& text, Action confirmAction, Action cancelAction,
                          const std::string& confirmText, const std::string& cancelText);
    void ConfirmCancelOtherBox(const std::string& text, Action confirmAction, Action cancelAction, Action otherAction,
                               const std::string& confirmText, const std::string& cancelText,
                               const std::string& otherText);
    void MessageHint(const std::string& text);

private:
    friend class VantorEngine::Singleton<MessageUI>;
    MessageUI() = default;
};

}  // namespace Client
