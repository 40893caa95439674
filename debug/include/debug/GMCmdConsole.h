#pragma once
// The developer console's core: a line cut into at most four words, a table of named commands
// with flags, running a line into its result text, the listed commands, the six built-ins,
// and the capture of the log into two small queues. The view that shows it is built on the
// interface toolkit (GMCmdConsoleView.cpp).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/VantorLogger.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace Platform {
class Button;
class Canvas;
class RectTransform;
class ScrollRect;
}  // namespace Platform

namespace VantorEngine {

class InputFieldListener;

class GMCmdArgs {
public:
    static constexpr int MAX_COMMAND_ARGS = 4;

    GMCmdArgs() = default;
    explicit GMCmdArgs(const std::string& text) { TokenizeString(text); }

    // Appends the words of the text: runs of characters above code 32, at most four in all.
    void TokenizeString(const std::string& text);
    int Argc() const { return _argc; }
    // Word `arg`, or "" outside 0 .. Argc - 1.
    const std::string& Argv(int arg) const;
    void Clear() { _argc = 0; }

private:
    int _argc = 0;
    std::array<std::string, MAX_COMMAND_ARGS> _argvs;
};

namespace GMCmdFlags {
inline constexpr int CMD_FL_ALL = 0;
inline constexpr int CMD_FL_CHEAT = 1;
inline constexpr int CMD_FL_HIDE = 2;
inline constexpr int CMD_FL_SYSTEM = 4;
inline constexpr int CMD_FL_RENDERER = 8;
inline constexpr int CMD_FL_SOUND = 16;
inline constexpr int CMD_FL_GAME = 32;
inline constexpr int CMD_FL_TOOL = 64;
}  // namespace GMCmdFlags

enum class ConsoleMode : std::uint8_t { Cmd = 0, Log = 1, ErroLog = 2 };

class GMCmdConsole : public Singleton<GMCmdConsole> {
public:
    // A command: the line's words in, the result text out (none reads as empty).
    using GMCmdHandler = std::function<std::optional<std::string>(const GMCmdArgs& args)>;

    struct GMCmd {
        std::string name;
        std::string description;
        GMCmdHandler handler;
        int flags = 0;
        // Neither cheat nor tool.
        bool IsValid() const { return (flags & 65) == 0; }
        bool IsHide() const { return (flags & GMCmdFlags::CMD_FL_HIDE) != 0; }
    };

    static std::string LOG_TEMP_FILE_PATH();
    static std::string LOG_TEMP_BACK_FILE_PATH();
    static constexpr int MESSAGE_MAX_NUM = 60;
    static constexpr int ERROR_MESSAGE_MAX_NUM = 20;
    static constexpr std::array<const char*, 3> FuncTexts = {"Commit", "Back", "Back"};
    static constexpr std::array<const char*, 3> HintTexts = {"Enter Command ...", "Click Back to Return",
                                                             "Click Back to Return"};

    // The six built-ins, then the log capture.
    void Init();
    // Closes the view now and forgets everything, the history of the input line too.
    void ResetForTests();
    // Unsubscribes the capture, empties the table and both queues; the view stays.
    void Release();
    void AddCommand(const std::string& name, const std::string& description, GMCmdHandler handler, int flags);
    void RemoveCommand(const std::string& name);
    // Runs one line: "Execute command '<name>' <result>" (logged) or
    // "Unknown or invalid command '<name>'!". A handler's failure passes through.
    std::string ExecuteCommandText(const std::string& text);
    // Appends the listed commands (registration order; hidden and invalid ones left out).
    void _GetCommds(std::vector<GMCmd>& results) const;

    // The capture, called by the logger from any thread.
    void _OnLogMessageReceived(int logType, const std::string& message, const std::string& stackTrace);
    // Snapshots of the captured queues, oldest first.
    std::vector<std::string> Messages() const;
    std::vector<std::string> ErrorMessages() const;

    // The view (GMCmdConsoleView.cpp): an overlay canvas "GMConsole" with the scroll view of
    // lines, the input line and the button.
    void Show(bool visible);
    bool IsShow() const;
    void CreateGraphics();
    void DestroyGraphics();
    void _ShowConsole(ConsoleMode mode);
    // Runs a committed line and shows its result.
    void _OnInputCommit(const std::string& text);
    void _OnFunctBtnClicked();
    void _OnScrollContentClick(Platform::PointerEventData& eventData);
    void _OnContentItemSelected(int index);
    void _SetScrollContent(const std::vector<std::string>& lines, int fontSize);
    void _ResetContentCount(int count);
    void _RefreshTheLastContent(const std::string& message);

    ConsoleMode mode() const { return _mode; }
    const std::string& result() const { return _result; }
    // The lines shown last.
    const std::vector<std::string>& contents() const { return _contents; }
    // The view's parts while it is open (null while closed).
    Platform::Canvas* canvas() const;
    InputFieldListener* inputListener() const;
    Platform::Button* funcButton() const;
    const std::vector<Platform::Handle<Platform::Text>>& contentTexts() const { return _contentTxts; }

private:
    friend class Singleton<GMCmdConsole>;
    GMCmdConsole() = default;
    GMCmd* Find(const std::string& name);

    void _CreateScrollGraphics(Platform::GameObject* canvas, float w, float h);
    void _CreateBottomGraphics(Platform::GameObject* canvas, float w, float h);
    Platform::Text* _CreatetText(Platform::GameObject* parent, Platform::Vector2 anchor, Platform::Vector2 pivot,
                                 Platform::Vector2 offset, Platform::Vector2 size);
    Platform::Button* _CreatetTextButton(Platform::GameObject* parent, const char* name, Platform::Vector2 anchor,
                                         Platform::Vector2 pivot, Platform::Vector2 offset, Platform::Vector2 size,
                                         const std::string& label);
    static void _SetRectProperties(Platform::RectTransform* rect, Platform::Vector2 anchor, Platform::Vector2 pivot,
                                   Platform::Vector2 offset, Platform::Vector2 size);
    static void _SetTextProperties(Platform::Text* text, int fontSize, const Platform::Color& color,
                                   Platform::TextAnchor alignment);

    GMCmdArgs _cmdArgs;
    std::vector<GMCmd> _commonds;
    mutable std::mutex _captureLock;
    std::deque<std::string> _messages;
    std::deque<std::string> _errormessages;
    VantorLogCallBack _capture;
    std::string _result;
    ConsoleMode _mode = ConsoleMode::Cmd;

    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<InputFieldListener> _inputFieldWrap;
    Platform::Handle<Platform::Text> _inputPlaceholder;
    Platform::Handle<Platform::Button> _funcButton;
    Platform::Handle<Platform::Text> _funcText;
    Platform::Handle<Platform::ScrollRect> _scrollRect;
    Platform::Handle<Platform::RectTransform> _scrollContent;
    std::vector<Platform::Handle<Platform::Text>> _contentTxts;
    std::vector<GMCmd> _commandList;
    std::vector<std::string> _contents;
};

}  // namespace VantorEngine
