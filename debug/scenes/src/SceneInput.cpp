#include "debug/scenes/SceneInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/GUI.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"

namespace VantorEngine::DevScenes {

using Platform::KeyCode;

namespace {

std::vector<std::pair<std::string, KeyCode>> BuildKeyNames() {
    std::vector<std::pair<std::string, KeyCode>> names = {
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},         {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},           {"BackQuote", KeyCode::BackQuote},
        {"Delete", KeyCode::Delete},         {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow},       {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"Insert", KeyCode::Insert},         {"Home", KeyCode::Home},
        {"End", KeyCode::End},               {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},     {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift},   {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt},
        {"LeftAlt", KeyCode::LeftAlt},
    };
    for (int i = 0; i < 26; ++i)
        names.emplace_back(std::string(1, static_cast<char>('A' + i)),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    for (int i = 0; i < 10; ++i)
        names.emplace_back("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    for (int i = 0; i < 12; ++i)
        names.emplace_back("F" + std::to_string(i + 1), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    return names;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every blank the word splitter skips, so a trimmed command always has a first word.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ToFloat(const std::string& s, float& out) {
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// One command of a line; an error text when it does not read.
std::string ParseCommand(const std::string& command, InputCommand& out) {
    const std::vector<std::string> w = Words(command);
    if (w.empty()) return "an empty command";
    const std::string& verb = w[0];
    using K = InputCommand::Kind;
    if (verb == "press" || verb == "release" || verb == "tap") {
        out.kind = verb == "press" ? K::Press : verb == "release" ? K::Release : K::Tap;
        if (w.size() < 2) return verb + " needs at least one key";
        for (size_t i = 1; i < w.size(); ++i) {
            const KeyCode key = SceneInputScript::KeyByName(w[i]);
            if (key == KeyCode::None) return "unknown key '" + w[i] + "'";
            out.keys.push_back(key);
        }
        return {};
    }
    if (verb == "mouse") {
        if (w.size() != 3 || w[1].size() != 1 || w[1][0] < '0' || w[1][0] > '2')
            return "mouse needs a button 0, 1 or 2 and down, up or tap";
        out.button = w[1][0] - '0';
        if (w[2] == "down") out.kind = K::MouseDown;
        else if (w[2] == "up") out.kind = K::MouseUp;
        else if (w[2] == "tap") out.kind = K::MouseTap;
        else return "mouse needs down, up or tap, not '" + w[2] + "'";
        return {};
    }
    if (verb == "pointer" || verb == "click") {
        out.kind = verb == "pointer" ? K::Pointer : K::Click;
        if (w.size() != 3 || !ToFloat(w[1], out.point.x) || !ToFloat(w[2], out.point.y))
            return verb + " needs two numbers X Y";
        return {};
    }
    if (verb == "axis") {
        out.kind = K::Axis;
        if (w.size() < 3 || !ToFloat(w.back(), out.value)) return "axis needs a name and a number";
        for (size_t i = 1; i + 1 < w.size(); ++i) out.text += (i > 1 ? " " : "") + w[i];
        return {};
    }
    if (verb == "type") {
        out.kind = K::Type;
        out.text = Trim(command.substr(command.find("type") + 4));
        return {};
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

KeyCode SceneInputScript::KeyByName(const std::string& name) {
    static const auto names = BuildKeyNames();
    const std::string lower = Lower(name);
    for (const auto& [n, key] : names)
        if (Lower(n) == lower) return key;
    return KeyCode::None;
}

std::string SceneInputScript::Parse(const std::string& text, SceneInputScript& out) {
    SceneInputScript script;
    std::istringstream in(text);
    size_t lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string where = "input line " + std::to_string(lineNumber) + ": ";
        const std::string body = Trim(raw.substr(0, raw.find('#')));
        Line line;
        line.first = script.total_;
        const std::vector<std::string> words = Words(body);
        if (!words.empty() && words[0] == "wait") {
            errno = 0;
            char* end = nullptr;
            const long long n = words.size() == 2 ? std::strtoll(words[1].c_str(), &end, 10) : 0;
            if (words.size() != 2 || *end != '\0' || errno != 0 || n < 1 || static_cast<size_t>(n) > MaxFrames)
                return where + "wait needs a whole number of frames from 1 to " + std::to_string(MaxFrames);
            line.frames = static_cast<size_t>(n);
        } else {
            std::istringstream commands(body);
            for (std::string command; std::getline(commands, command, ';');) {
                if (Trim(command).empty()) continue;
                InputCommand parsed;
                if (std::string e = ParseCommand(Trim(command), parsed); !e.empty()) return where + e;
                line.commands.push_back(std::move(parsed));
            }
        }
        if (line.frames > MaxFrames - script.total_)
            return where + "the script is longer than " + std::to_string(MaxFrames) + " frames";
        script.total_ += line.frames;
        script.lines_.push_back(std::move(line));
    }
    out = std::move(script);
    return {};
}

std::string SceneInputScript::Load(const std::string& file, SceneInputScript& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the input file '" + file + "'";
    std::ostringstream text;
    text << in.rdbuf();
    std::string e = Parse(text.str(), out);
    return e.empty() ? e : file + ": " + e;
}

const std::vector<InputCommand>& SceneInputScript::Frame(size_t index) const {
    static const std::vector<InputCommand> none;
    if (index >= total_) return none;
    auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                               [](size_t i, const Line& line) { return i < line.first; });
    return std::prev(it)->commands;
}

void SceneInputScript::Apply(size_t index) {
    using Platform::Input;
    for (KeyCode key : tappedKeys_) Input::SetKey(key, false);
    for (int button : tappedButtons_) Input::SetMouseButton(button, false);
    tappedKeys_.clear();
    tappedButtons_.clear();
    using K = InputCommand::Kind;
    for (const InputCommand& c : Frame(index)) {
        switch (c.kind) {
            case K::Press:
            case K::Release:
            case K::Tap:
                for (KeyCode key : c.keys) Input::SetKey(key, c.kind != K::Release);
                if (c.kind == K::Tap) tappedKeys_.insert(tappedKeys_.end(), c.keys.begin(), c.keys.end());
                break;
            case K::MouseDown:
            case K::MouseUp:
            case K::MouseTap:
                Input::SetMouseButton(c.button, c.kind != K::MouseUp);
                if (c.kind == K::MouseTap) tappedButtons_.push_back(c.button);
                break;
            case K::Pointer: Input::SetMousePosition({c.point.x, c.point.y, 0}); break;
            case K::Axis: Input::SetAxis(c.text, c.value); break;
            case K::Click: Platform::GUI::InjectClick(c.point); break;
            case K::Type:
                for (const auto& h : Platform::Scene::behaviours()) {
                    auto* field = dynamic_cast<Platform::InputField*>(h.get());
                    if (field && field->isFocused()) field->SetText(c.text);
                }
                break;
        }
    }
}

}  // namespace VantorEngine::DevScenes
