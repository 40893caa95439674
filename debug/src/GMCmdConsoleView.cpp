#include <algorithm>

#include "debug/DebugMessages.h"
#include "debug/GMCmdConsole.h"
#include "debug/InputFieldListener.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace VantorEngine {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vector2;
namespace M = DebugMessages;

namespace {

GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

RectTransform* RectOf(GameObject* go) {
    auto* r = go->GetComponent<RectTransform>();
    return r ? r : go->AddComponent<RectTransform>();
}

}  // namespace

bool GMCmdConsole::IsShow() const { return _canvas.get() != nullptr; }
Platform::Canvas* GMCmdConsole::canvas() const { return _canvas.get(); }
InputFieldListener* GMCmdConsole::inputListener() const { return _inputFieldWrap.get(); }
Platform::Button* GMCmdConsole::funcButton() const { return _funcButton.get(); }

void GMCmdConsole::Show(bool visible) {
    if (visible) _ShowConsole(ConsoleMode::Cmd);
    else DestroyGraphics();
}

void GMCmdConsole::_SetRectProperties(RectTransform* rect, Vector2 anchor, Vector2 pivot, Vector2 offset, Vector2 size) {
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
}

void GMCmdConsole::_SetTextProperties(Text* text, int fontSize, const Color& color, TextAnchor alignment) {
    text->font = M::FontName;
    text->supportRichText = false;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
}

Text* GMCmdConsole::_CreatetText(GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 offset, Vector2 size) {
    GameObject* go = Child("Text", parent);
    _SetRectProperties(RectOf(go), anchor, pivot, offset, size);
    auto* text = go->AddComponent<Text>();
    _SetTextProperties(text, static_cast<int>(size.y / 2), Color(0, 0, 0, 1), TextAnchor::MiddleCenter);
    return text;
}

Platform::Button* GMCmdConsole::_CreatetTextButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot,
                                                   Vector2 offset, Vector2 size, const std::string& label) {
    GameObject* go = Child(name, parent);
    _SetRectProperties(RectOf(go), anchor, pivot, offset, size);
    go->AddComponent<Platform::Image>();
    auto* button = go->AddComponent<Platform::Button>();
    Text* text = _CreatetText(go, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2::zero(), size);
    text->SetText(label);
    _funcText = text;
    return button;
}

void GMCmdConsole::_CreateScrollGraphics(GameObject* canvas, float w, float h) {
    const Vector2 size(0.9f * w, 0.95f * h - 100);
    GameObject* go = Child("ScrollRect", canvas);
    _SetRectProperties(RectOf(go), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2::zero(), size);
    go->AddComponent<Platform::Image>()->color = Color(0, 0, 0, 0.8f);
    auto* scroll = go->AddComponent<Platform::ScrollRect>();
    auto* trigger = go->AddComponent<Platform::EventTrigger>();
    GameObject* content = Child("Content", go);
    RectTransform* contentRect = RectOf(content);
    _SetRectProperties(contentRect, Vector2(0, 1), Vector2(0, 1), Vector2::zero(), size);
    scroll->horizontal = false;
    scroll->content = contentRect;
    scroll->viewport = go->GetComponent<RectTransform>();
    Platform::EventTrigger::Entry click;
    click.eventID = Platform::EventTriggerType::PointerClick;
    click.callback.AddListener([this](Platform::PointerEventData& e) { _OnScrollContentClick(e); });
    trigger->triggers.push_back(std::move(click));
    _scrollRect = scroll;
    _scrollContent = contentRect;
}

void GMCmdConsole::_CreateBottomGraphics(GameObject* canvas, float w, float h) {
    const float top = -(0.95f * h - 100);
    GameObject* input = Child("Input", canvas);
    _SetRectProperties(RectOf(input), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(-100, top), Vector2(0.9f * w - 200, 100));
    auto* image = input->AddComponent<Platform::Image>();
    image->color = Color(1, 1, 1, 0.8f);
    auto* field = input->AddComponent<Platform::InputField>();
    auto line = [&](const char* name, const Color& color) {
        GameObject* go = Child(name, input);
        _SetRectProperties(RectOf(go), Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2::zero(), Vector2(0.9f * w - 200, 100));
        auto* text = go->AddComponent<Text>();
        _SetTextProperties(text, 50, color, TextAnchor::MiddleLeft);
        return text;
    };
    Text* inputText = line("InputText", Color(0, 0, 0, 1));
    Text* placeholder = line("InputPlaceholder", Color(0.5f, 0.5f, 0.5f, 1));
    field->targetGraphic = image;
    field->textComponent = inputText;
    field->placeholder = placeholder;
    auto* listener = input->AddComponent<InputFieldListener>();
    listener->OnCommit.Add([this](const std::string& text) { _OnInputCommit(text); });
    _inputFieldWrap = listener;
    _inputPlaceholder = placeholder;
    auto* button = _CreatetTextButton(canvas, "Commit", Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0.45f * w - 100, top),
                                      Vector2(200, 100), GMCmdConsole::FuncTexts[0]);
    button->onClick().AddListener([this] { _OnFunctBtnClicked(); });
    _funcButton = button;
}

void GMCmdConsole::CreateGraphics() {
    if (_canvas.get()) return;
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    GameObject* go = GameObject::Create(M::CanvasName);
    _SetRectProperties(RectOf(go), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(w, h));
    auto* canvas = go->AddComponent<Platform::Canvas>();
    canvas->renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    _canvas = canvas;
    _CreateScrollGraphics(go, w, h);
    _CreateBottomGraphics(go, w, h);
}

void GMCmdConsole::DestroyGraphics() {
    Platform::Canvas* canvas = _canvas.get();
    if (!canvas) return;
    _contentTxts.clear();
    _inputFieldWrap.Reset();
    _inputPlaceholder.Reset();
    _funcButton.Reset();
    _funcText.Reset();
    _scrollRect.Reset();
    _scrollContent.Reset();
    // Deferred to the end of the frame: "Hide" runs inside the input line's own commit.
    Platform::Object::Destroy(canvas->gameObject());
    _canvas.Reset();
}

void GMCmdConsole::ResetForTests() {
    Release();
    if (Platform::Canvas* canvas = _canvas.get()) {
        DestroyGraphics();
        Platform::Object::DestroyImmediate(canvas->gameObject());
    }
    _cmdArgs.Clear();
    _result.clear();
    _mode = ConsoleMode::Cmd;
    _commandList.clear();
    _contents.clear();
    InputFieldListener::ResetForTests();
}

void GMCmdConsole::_ShowConsole(ConsoleMode mode) {
    CreateGraphics();
    _mode = mode;
    _contents.clear();
    const int m = static_cast<int>(mode);
    if (Text* label = _funcText.get()) label->SetText(FuncTexts[m]);
    if (Text* hint = _inputPlaceholder.get()) hint->SetText(HintTexts[m]);
    Platform::ScrollRect* scroll = _scrollRect.get();
    switch (mode) {
        case ConsoleMode::ErroLog:
            _contents = ErrorMessages();
            _SetScrollContent(_contents, 30);
            if (scroll) scroll->SetVerticalNormalizedPosition(1);
            break;
        case ConsoleMode::Log:
            _contents = Messages();
            _SetScrollContent(_contents, 30);
            if (scroll) scroll->SetVerticalNormalizedPosition(0);
            break;
        case ConsoleMode::Cmd:
            _commandList.clear();
            _GetCommds(_commandList);
            for (const GMCmd& c : _commandList) _contents.push_back(Platform::Format(M::CommandLine, c.name, c.description));
            _contents.push_back(_result);
            _SetScrollContent(_contents, 60);
            if (!_contentTxts.empty())
                if (Text* last = _contentTxts[_contents.size() - 1].get()) last->color = Color(0, 1, 0, 1);
            if (scroll) scroll->SetVerticalNormalizedPosition(1);
            break;
    }
}

void GMCmdConsole::_ResetContentCount(int count) {
    RectTransform* content = _scrollContent.get();
    if (!content) return;
    while (static_cast<int>(_contentTxts.size()) < count) {
        Text* text = _CreatetText(content->gameObject(), Vector2(0, 1), Vector2(0, 1), Vector2::zero(),
                                  Vector2(content->rect().width - 5, 80));
        _SetTextProperties(text, 40, Color(1, 1, 1, 1), TextAnchor::UpperLeft);
        _contentTxts.emplace_back(text);
    }
    for (int i = 0; i < static_cast<int>(_contentTxts.size()); ++i) {
        Text* text = _contentTxts[i].get();
        if (!text) continue;
        if (i < count) text->color = Color(1, 1, 1, 1);
        text->gameObject()->SetActive(i < count);
    }
}

void GMCmdConsole::_SetScrollContent(const std::vector<std::string>& lines, int fontSize) {
    RectTransform* content = _scrollContent.get();
    if (!content) return;
    _ResetContentCount(static_cast<int>(lines.size()));
    float y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Text* text = _contentTxts[i].get();
        if (!text) continue;
        text->fontSize = fontSize;
        text->SetText(lines[i]);
        auto* rect = text->GetComponent<RectTransform>();
        const float h = text->preferredHeight();
        rect->SetAnchoredPosition(Vector2(0, -y));
        rect->SetSizeDelta(Vector2(rect->sizeDelta().x, h));
        y += h;
    }
    content->SetSizeDelta(Vector2(content->sizeDelta().x, y));
}

void GMCmdConsole::_RefreshTheLastContent(const std::string& message) {
    RectTransform* content = _scrollContent.get();
    if (!content || _contents.size() < 2 || _contentTxts.size() < _contents.size()) return;
    Text* last = _contentTxts[_contents.size() - 1].get();
    Text* before = _contentTxts[_contents.size() - 2].get();
    if (!last || !before) return;
    last->SetText(message);
    auto* beforeRect = before->GetComponent<RectTransform>();
    auto* lastRect = last->GetComponent<RectTransform>();
    const float top = beforeRect->anchoredPosition().y - before->preferredHeight();
    const float h = last->preferredHeight();
    lastRect->SetAnchoredPosition(Vector2(0, top));
    lastRect->SetSizeDelta(Vector2(lastRect->sizeDelta().x, h));
    content->SetSizeDelta(Vector2(content->sizeDelta().x, -(top - h)));
    if (Platform::ScrollRect* scroll = _scrollRect.get()) scroll->SetVerticalNormalizedPosition(0);
}

void GMCmdConsole::_OnInputCommit(const std::string& text) {
    _result = ExecuteCommandText(text);
    if (_mode == ConsoleMode::Cmd) _RefreshTheLastContent(_result);
}

void GMCmdConsole::_OnFunctBtnClicked() {
    if (_mode != ConsoleMode::Cmd) {
        _ShowConsole(ConsoleMode::Cmd);
        return;
    }
    if (InputFieldListener* listener = _inputFieldWrap.get()) listener->OnInputCommit();
}

void GMCmdConsole::_OnScrollContentClick(Platform::PointerEventData& e) {
    Platform::ScrollRect* scroll = _scrollRect.get();
    RectTransform* content = _scrollContent.get();
    if (!scroll || !content) return;
    Vector2 local;
    if (!Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(scroll->GetComponent<RectTransform>(), e.position,
                                                                           e.pressEventCamera, local))
        return;
    const float at = local.y - content->anchoredPosition().y;
    for (size_t i = 0; i < _contentTxts.size(); ++i) {
        Text* text = _contentTxts[i].get();
        if (!text || !text->gameObject()->activeSelf()) continue;
        auto* rect = text->GetComponent<RectTransform>();
        const float y = rect->anchoredPosition().y;
        if (at < y && at > y - rect->sizeDelta().y) {
            _OnContentItemSelected(static_cast<int>(i));
            return;
        }
    }
}

void GMCmdConsole::_OnContentItemSelected(int index) {
    if (_mode != ConsoleMode::Cmd || index >= static_cast<int>(_commandList.size())) return;
    if (InputFieldListener* listener = _inputFieldWrap.get()) listener->SetText(_commandList[index].name);
}

}  // namespace VantorEngine
