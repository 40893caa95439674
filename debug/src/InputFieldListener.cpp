/*
 * Turns key presses in a console input field into committed commands, history browsing and Tab
 * completion. Update checks the keys and calls one action; a commit raises OnCommit with the text
 * and then adds it to the history, which browsing and completion read. The history and the browse
 * position are static, so all listeners share them, while the completion state belongs to one
 * listener. Caret moves wait for the end of the frame.
 */
#include "debug/InputFieldListener.h"

#include <exception>

#include "engine/Console.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/Input.h"

namespace VantorEngine {

using Platform::Input;
using Platform::KeyCode;

namespace {

constexpr const char* kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return {};
    // For "  ab " the first kept position is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return s.substr(a, s.find_last_not_of(kBlanks) - a + 1);
}

}  // namespace

// -1 means that no browsing is under way; otherwise an index into the history, oldest entry first.
int InputFieldListener::_lastIndex = -1;

std::vector<std::string>& InputFieldListener::_cmdQueue() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* queue = new std::vector<std::string>();
    return *queue;
}

void InputFieldListener::ResetForTests() {
    _cmdQueue().clear();
    _lastIndex = -1;
}

// The pointer is valid only until the history changes.
const std::string* InputFieldListener::GetCmd(int index) const {
    const auto& q = _cmdQueue();
    return index >= 0 && index < static_cast<int>(q.size()) ? &q[index] : nullptr;
}

void InputFieldListener::SetText(const std::string& text) {
    if (auto* field = _inputField.get()) field->SetText(text);
}

void InputFieldListener::Update() {
    if (!_inputField.get()) return;
    try {
        if (Input::GetKeyDown(KeyCode::UpArrow)) Browse(true);
        else if (Input::GetKeyDown(KeyCode::DownArrow)) Browse(false);
        else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) OnInputCommit();
        else if (Input::GetKeyDown(KeyCode::Tab)) Complete();
    } catch (const std::exception& e) {
        LogFailure(e);
        // Rethrows the original exception with its type intact, after logging it.
        throw;
    }
}

void InputFieldListener::LogFailure(const std::exception& failure) {
    const std::string stack = Platform::ExceptionStack(failure);
    Console::LogError(Platform::ExceptionMessage(failure) + (stack.empty() ? "" : "\n" + stack));
}

void InputFieldListener::Browse(bool older) {
    const int count = static_cast<int>(_cmdQueue().size());
    // The first press of either arrow shows the newest entry. With 3 entries that is index 2; Up
    // then goes to 1 and 0 and stays there.
    if (_lastIndex == -1) {
        _lastIndex = count - 1;
        if (_lastIndex == -1) return;
    } else if (older) {
        _lastIndex = std::max(_lastIndex - 1, 0);
    } else {
        _lastIndex = std::min(_lastIndex + 1, count - 1);
    }
    if (const std::string* cmd = GetCmd(_lastIndex); cmd && !cmd->empty()) SetText(*cmd);
    if (older) MoveText2Start();
    else MoveText2End();
}

void InputFieldListener::Complete() {
    auto* field = _inputField.get();
    std::string t = Trim(field->text());
    if (!t.empty()) {
        // The first Tab fixes the prefix, since the field then holds a full match. With "AddGold
        // 5" and "AddItem 1 2" stored, "Add" gives each in turn, then wraps round.
        if (_tabWord.empty()) {
            _tabWord = t;
            _matchWords.clear();
            for (const std::string& entry : _cmdQueue())
                if (entry.rfind(_tabWord, 0) == 0) _matchWords.push_back(entry);
            _matchIndex = -1;
        }
        if (_matchWords.empty()) {
            _tabWord.clear();
        } else {
            _matchIndex = (_matchIndex + 1) % static_cast<int>(_matchWords.size());
            t = _matchWords[_matchIndex];
        }
    }
    field->SetText(t);
    MoveText2End();
}

void InputFieldListener::OnInputCommit() {
    auto* field = _inputField.get();
    if (!field || field->text().empty()) return;
    const std::string text = field->text();
    // Cleared before the event, so text that a subscriber puts in the field survives.
    field->SetText("");
    OnCommit.Raise(text);
    auto& q = _cmdQueue();
    // Dropping the 50 oldest at once requires MAXCOUNT to be at least 50.
    if (static_cast<int>(q.size()) >= MAXCOUNT) q.erase(q.begin(), q.begin() + 50);
    q.push_back(Trim(text));
    _lastIndex = -1;
}

void InputFieldListener::MoveCaret(bool toEnd) {
    auto* field = _inputField.get();
    if (!field) return;
    if (!field->isFocused()) field->ActivateInputField();
    // The field takes its new text during the frame; the caret moves once the frame is over.
    Platform::Handle<Platform::InputField> target(field);
    // The handle, unlike a raw pointer, yields null if the field is destroyed before the frame
    // ends.
    Platform::EngineLoop::AtEndOfFrame([target, toEnd] {
        if (auto* f = target.get()) toEnd ? f->MoveTextEnd(true) : f->MoveTextStart(true);
    });
}

void InputFieldListener::OnDestroy() {
    _inputField.Reset();
    OnCommit.Clear();
}

}  // namespace VantorEngine
