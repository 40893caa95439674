/*
 * Holds a field's string with its caret and selection anchor, and mirrors the string into the
 * visible text and placeholder.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/GameObject.h"

namespace Platform {

// Counts code points by skipping UTF-8 continuation bytes: "aé" is three bytes but length 2, and
// caret positions use this unit.
int InputField::Length() const {
    int n = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void InputField::SetText(std::string value) {
    const bool changed = value != text_;
    text_ = std::move(value);
    caret_ = anchor_ = Length();
    Refresh();
    if (changed) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get(this)) t->SetText(text_);
    if (Graphic* p = placeholder.Get(this)) p->SetEnabled(text_.empty());
}

void InputField::MoveTextStart(bool shift) {
    caret_ = 0;
    if (!shift) anchor_ = 0;
}

void InputField::MoveTextEnd(bool shift) {
    caret_ = Length();
    if (!shift) anchor_ = caret_;
}

}  // namespace Platform
