#pragma once
// The console's input line: Return (or the keypad's Enter) commits it, Up and Down browse the
// history of committed lines, Tab completes from the history, and the caret moves to the start
// or end of the text at the end of the frame.
#include <exception>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/InputField.h"

namespace VantorEngine {

class InputFieldListener : public Platform::Behaviour {
public:
    static constexpr int MAXCOUNT = 100;

    InputFieldListener() = default;
    InputFieldListener(const InputFieldListener& other) : Behaviour(other) {}

    Platform::Event<const std::string&> OnCommit;

    void Awake() override { _inputField = GetComponent<Platform::InputField>(); }
    void Update() override;
    void OnDestroy() override;

    void OnInputCommit();
    void SetText(const std::string& text);
    // The history entry, or an empty value outside the history.
    const std::string* GetCmd(int index) const;
    void MoveText2Start() { MoveCaret(false); }
    void MoveText2End() { MoveCaret(true); }

    // The history of committed lines, oldest first, shared by every listener for the process.
    static std::vector<std::string>& _cmdQueue();
    static int _lastIndex;
    static void ResetForTests();

    // An error line: the failure's message, then its stack on the lines below.
    static void LogFailure(const std::exception& failure);

    Platform::InputField* inputField() const { return _inputField.get(); }
    const std::string& tabWord() const { return _tabWord; }

private:
    void Browse(bool older);
    void Complete();
    void MoveCaret(bool toEnd);

    Platform::Handle<Platform::InputField> _inputField;
    std::string _tabWord;
    std::vector<std::string> _matchWords;
    int _matchIndex = -1;
};

}  // namespace VantorEngine
