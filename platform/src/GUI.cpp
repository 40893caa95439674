/*
 * Queues injected clicks and answers buttons with them, pass by pass. BeginPass makes the pending
 * clicks current, Button consumes them and records what it drew, and EndPass drops leftover clicks
 * and publishes the recorded buttons for LastPass.
 */
#include "platform/GUI.h"

namespace Platform {

namespace {

struct GuiState {
    std::vector<Vector2> pending;  // injected, waiting for the next pass
    std::vector<Vector2> clicks;   // the running pass's, not taken yet
    std::vector<GUI::DrawnButton> drawing;
    std::vector<GUI::DrawnButton> last;
};

GuiState& S() {
    static auto* state = new GuiState();
    return *state;
}

}  // namespace

// A click that hits is erased, so one click where two buttons overlap goes to the button drawn
// first.
bool GUI::Button(const Rect& position, const std::string& text) {
    GuiState& s = S();
    bool clicked = false;
    for (auto it = s.clicks.begin(); it != s.clicks.end(); ++it) {
        if (position.Contains(*it)) {
            s.clicks.erase(it);
            clicked = true;
            break;
        }
    }
    s.drawing.push_back({position, text, clicked});
    return clicked;
}

void GUI::InjectClick(const Vector2& guiPoint) { S().pending.push_back(guiPoint); }

const std::vector<GUI::DrawnButton>& GUI::LastPass() { return S().last; }

void GUI::BeginPass() {
    GuiState& s = S();
    s.clicks.swap(s.pending);
    s.pending.clear();
    s.drawing.clear();
}

void GUI::EndPass() {
    GuiState& s = S();
    s.clicks.clear();
    s.last.swap(s.drawing);
    s.drawing.clear();
}

void GUI::ResetForTests() { S() = GuiState(); }

}  // namespace Platform
