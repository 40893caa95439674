#pragma once
// Message boxes are drawn by the scripts; without an interpreter or the script function nothing shows.
#include <functional>
#include <string>

namespace Client {

class MessageUI {
public:
    static void MessageBox(const std::string& text, std::function<void()> action, const std::string& buttonText);
};

}  // namespace Client
