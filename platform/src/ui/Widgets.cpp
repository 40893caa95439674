#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Platform {

Text::Text(const Text& other) : Component(other), fontSize(other.fontSize), color(other.color), text_(other.text_) {}

void Text::SetText(std::string value) {
    ++writes_;
    text_ = std::move(value);
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick_.Invoke();
    return true;
}

}  // namespace Platform
