#pragma once
// A one-line text input: its text, shown in its text component, and its placeholder, shown
// while the text is empty; focus, a caret and a selection. Headless runs type by setting the
// text from code.
#include <string>

#include "platform/Behaviour.h"
#include "platform/scene/SceneRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class InputField : public Behaviour, public IPointerClickHandler {
public:
    InputField() = default;
    // References and text are copied; run-time listeners are not.
    InputField(const InputField& other)
        : Behaviour(other),
          textComponent(other.textComponent),
          placeholder(other.placeholder),
          targetGraphic(other.targetGraphic),
          interactable(other.interactable),
          text_(other.text_) {}

    SceneRef<Text> textComponent;
    SceneRef<Graphic> placeholder;
    SceneRef<Graphic> targetGraphic;
    bool interactable = true;

    const std::string& text() const { return text_; }
    // Shows the text, and the placeholder only while it is empty; the caret goes to its end.
    void SetText(std::string value);
    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField() { focused_ = interactable && isActiveAndEnabled(); }
    void DeactivateInputField() { focused_ = false; }
    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }

    // Caret and selection anchor, in characters (UTF-8 code points) of the text.
    int caretPosition() const { return caret_; }
    int selectionAnchorPosition() const { return anchor_; }
    // To the start or end of the text; with `shift` the selection stretches from the anchor.
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);

    void OnEnable() override { Refresh(); }
    void RemapReferences(const CloneMap& map) override {
        textComponent.Remap(map);
        placeholder.Remap(map);
        targetGraphic.Remap(map);
    }

private:
    int Length() const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    UIEvent<const std::string&> onValueChanged_;
};

}  // namespace Platform
