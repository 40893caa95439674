#include "presentation/MessageUI.h"

namespace Client {

// The scripts' message box function is reached through the Lua host; without it nothing shows.
void MessageUI::MessageBox(const std::string& text, std::function<void()> action, const std::string& buttonText) {}

}  // namespace Client
