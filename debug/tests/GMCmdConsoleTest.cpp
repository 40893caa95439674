/*
 * Tests the command console from text line to screen: parsing and running commands, capturing log
 * messages, building the window, browsing the input history and uploading the log. A line reaches
 * the console either directly through ExecuteCommandText or through the input field, whose
 * listener clears the field, runs the line and then stores it in the history. The console is a
 * singleton and the history is static, so state outlives a test unless it is reset, which the
 * fixture does for the console around each one. Helpers that look into the window need it to be
 * shown first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "debug/GMCmdConsole.h"
#include "debug/InputFieldListener.h"
#include "engine/Console.h"
#include "engine/VantorLogUploader.h"
#include "engine/VantorLogger.h"
#include "platform/Application.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "testsupport/EngineTest.h"
#include "testsupport/LogServer.h"

using namespace VantorEngine;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace {

class ConsoleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The size is set before the window is built, because the layout checked below is worked
        // out from it.
        Platform::Screen::SetSize(1920, 1080);
        // The console is shared by the whole process, so whatever an earlier user left is dropped
        // before Init adds the built-in commands again.
        console().ResetForTests();
        console().Init();
    }
    void TearDown() override {
        console().ResetForTests();
        VantorLogUploader::SetServerAddress("");
        VantorLogUploader::SetUserName("");
        EngineTest::TearDown();
    }
    static GMCmdConsole& console() { return GMCmdConsole::Instance(); }
    static GameObject* Part(const std::string& path) {
        // The window is looked up afresh at each call, as it is destroyed on hiding and built
        // again on showing. A window or part that does not exist gives null.
        GameObject* root = GameObject::Find("GMConsole");
        if (!root) return nullptr;
        Platform::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static RectTransform* RectOf(const std::string& path) {
        GameObject* go = Part(path);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
    // The texts of the active lines under "Content", in order.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // Used without a null check, so the window must be open when this is called.
        GameObject* content = Part("ScrollRect/Content");
        for (Platform::Transform* t : content->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<Platform::Text>()->text());
        return out;
    }
    // Needs an open window as well. The listener is fetched anew each time, since it belongs to
    // the current window.
    static InputFieldListener* Listener() { return Part("Input")->GetComponent<InputFieldListener>(); }
    static Platform::InputField* Field() { return Part("Input")->GetComponent<Platform::InputField>(); }
    static void Key(Platform::KeyCode key) {
        // Calls the listener directly instead of running a frame, so work put off to the end of
        // the frame does not happen here. Releasing the key and ending the input frame make the
        // next call a new press.
        Platform::Input::SetKey(key, true);
        Listener()->Update();
        Platform::Input::SetKey(key, false);
        Platform::Input::EndFrame();
    }
};

TEST_F(ConsoleTest, LinesRunAsCommandsOrAreAnsweredAsUnknown) {
    int seen = 0;
    console().AddCommand("Args", "words", [&](const GMCmdArgs& a) -> std::optional<std::string> {
        // The count includes the command name: "Args a b" gives 3. Reading before the first word
        // or past the last yields an empty text and does not fail, and the handler returns its
        // last word so that the cases can see where the line was cut.
        seen = a.Argc();
        EXPECT_EQ(a.Argv(-1), "");
        EXPECT_EQ(a.Argv(a.Argc()), "");
        return a.Argv(a.Argc() - 1);
    }, 0);
    console().AddCommand("Null", "", [](const GMCmdArgs&) { return std::optional<std::string>(); }, 0);
    // A null handler is allowed: such a command can be registered, and whether it runs depends on
    // its flags alone.
    console().AddCommand("Cheat", "", nullptr, GMCmdFlags::CMD_FL_CHEAT);
    console().AddCommand("Tool", "", nullptr, GMCmdFlags::CMD_FL_TOOL);
    console().AddCommand("Both", "", nullptr, 65);
    // Hiding concerns the list only. The command still runs when typed, but is missing from the
    // listing further down.
    console().AddCommand("Hidden", "", nullptr, GMCmdFlags::CMD_FL_HIDE);
    // The category marks change nothing.
    for (int flags : {4, 8, 16, 32}) console().AddCommand("Mark" + std::to_string(flags), "", nullptr, flags);
    struct Case {
        const char* line;
        const char* answer;
        bool logged;
    };
    // Names are case-sensitive, blanks and tabs both separate words, and a run of them counts as
    // one. "Args a b c d e" answers c because four words are kept, the name and three arguments.
    const Case cases[] = {
        {"  Hide\t", "Execute command 'Hide' ", true},
        {"hide", "Unknown or invalid command 'hide'!", false},
        {"", "Unknown or invalid command ''!", false},
        {" \t  ", "Unknown or invalid command ''!", false},
        {"Args  a\tb", "Execute command 'Args' b", true},
        {"Args a b c d e", "Execute command 'Args' c", true},
        {"Null", "Execute command 'Null' ", true},
        {"Cheat", "Unknown or invalid command 'Cheat'!", false},
        {"Tool", "Unknown or invalid command 'Tool'!", false},
        {"Both", "Unknown or invalid command 'Both'!", false},
        {"Hidden", "Execute command 'Hidden' ", true},
        {"Mark4", "Execute command 'Mark4' ", true},
        {"Mark32", "Execute command 'Mark32' ", true},
    };
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_EQ(console().ExecuteCommandText(c.line), c.answer) << c.line;
        int hits = 0;
        for (const auto& m : log().Messages()) hits += m.find(c.answer) != std::string::npos;
        // A line that runs is logged exactly once, a refused one not at all. The log is cleared
        // for each case, and the answer is searched for inside the message, so a prefix does not
        // matter.
        EXPECT_EQ(hits, c.logged ? 1 : 0) << c.line;
    }
    EXPECT_EQ(console().ExecuteCommandText("Args a b"), "Execute command 'Args' b");
    EXPECT_EQ(seen, 3);
    console().ExecuteCommandText("Args 1 2 3 4 5 6");
    EXPECT_EQ(seen, 4) << "six words hand on four";

    std::vector<GMCmdConsole::GMCmd> listed;
    console()._GetCommds(listed);
    std::vector<std::string> names;
    for (const auto& c : listed) names.push_back(c.name);
    // The order is the order of registration. Cheat, Tool and Both are left out because they
    // cannot run, Hidden because of its flag.
    EXPECT_EQ(names, (std::vector<std::string>{"Hide", "UploadLog", "UploadPrelog", "ShowLog", "ShowErrorLog", "Args",
                                               "Null", "Mark4", "Mark8", "Mark16", "Mark32"}));

    log().Clear();
    console().AddCommand("Hide", "again", nullptr, 0);
    EXPECT_TRUE(log().Contains("[GMCmdConsole] AddCommand, Hide already defined!"));
    console().RemoveCommand("");
    console().RemoveCommand("ShowLog");
    EXPECT_EQ(console().ExecuteCommandText("ShowLog"), "Unknown or invalid command 'ShowLog'!");

    console().AddCommand("Fail", "", [](const GMCmdArgs&) -> std::optional<std::string> {
        throw std::runtime_error("handler failed");
    }, 0);
    // The console does not swallow what a handler throws; a caller of ExecuteCommandText has to
    // deal with it.
    EXPECT_THROW(console().ExecuteCommandText("Fail"), std::runtime_error);
    // Release removes the built-ins too, so Init is called again below to leave the console as
    // SetUp had it.
    console().Release();
    EXPECT_EQ(console().ExecuteCommandText("Hide"), "Unknown or invalid command 'Hide'!");
    console().Init();
}

TEST_F(ConsoleTest, TheCaptureKeepsTheLatestMessagesAndTheFirstErrors) {
    // Starting over empties the capture, so the counts below do not depend on what was logged
    // during SetUp.
    console().Release();
    console().Init();
    // 61 messages go into room for 60, so "info 0" is dropped. For type 3 the stack is not kept;
    // otherwise there would be two entries per message.
    for (int i = 0; i < 61; ++i) console()._OnLogMessageReceived(3, "info " + std::to_string(i), "stack");
    auto messages = console().Messages();
    ASSERT_EQ(messages.size(), 60u);
    EXPECT_EQ(messages.front(), "info 1");
    console()._OnLogMessageReceived(0, "boom", "at here");
    messages = console().Messages();
    ASSERT_EQ(messages.size(), 60u);
    // An error takes two entries, message and stack, so two old ones make way: "info 1" and "info
    // 2".
    EXPECT_EQ(messages.front(), "info 3");
    EXPECT_EQ(messages[58], "boom");
    EXPECT_EQ(messages[59], "at here");
    console()._OnLogMessageReceived(2, "careful", "not kept");
    EXPECT_EQ(console().Messages().back(), "careful");
    // These ten follow "boom", which makes 11 errors. The error list keeps the first ten and
    // stops, so "err 9" is missing, whereas the message list drops its oldest.
    for (int i = 0; i < 10; ++i) console()._OnLogMessageReceived(4, "err " + std::to_string(i), "s");
    const auto errors = console().ErrorMessages();
    ASSERT_EQ(errors.size(), 20u) << "the first ten errors, message and stack each";
    // Messages sit at even indexes and stacks at odd ones, so index 18 is the tenth error: "boom"
    // at 0, then "err 0" at 2 up to "err 8" at 18.
    EXPECT_EQ(errors[0], "boom");
    EXPECT_EQ(errors[18], "err 8");

    // The logger's lines arrive, from any thread, none lost.
    console().Release();
    console().Init();
    // Four threads with ten lines each give 40, below the limit of 60, so a smaller count would
    // mean a lost line and not a trimmed one.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 10; ++i) VantorLogger::Log("thread " + std::to_string(t));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(console().Messages().size(), 40u);

    // With the logger open, what the console itself logs comes back into its capture.
    VantorLogger::Init();
    console().ExecuteCommandText("Hide");
    // Taken before the logger is released, so nothing written while it closes can become the last
    // message.
    const std::string last = console().Messages().back();
    VantorLogger::Release();
    // The logger puts a prefix ending in "] " before the text. The 2 skips those two characters.
    EXPECT_EQ(last.substr(last.find("] ") + 2), "Execute command 'Hide' ");
}

TEST_F(ConsoleTest, TheViewIsBuiltOnceWithItsLayoutAndListsTheCommands) {
    console().Show(true);
    console().Show(true);
    int canvases = 0;
    // Counts the root objects by name, because Find returns a single object and would hide a
    // second window.
    for (Platform::Transform* root : Platform::Scene::roots()) canvases += root->gameObject()->name() == "GMConsole";
    EXPECT_EQ(canvases, 1);
    struct Case {
        const char* path;
        Vector2 offset, size;
    };
    // The parts fit together around the centre line. The input spans -864 to 664 and the button
    // 664 to 864, together the 1728 of the list above them, which is nine tenths of the screen
    // width. The row starts at -926, where the list ends.
    const Case layout[] = {{"ScrollRect", {0, 0}, {1728, 926}},
                           {"Input", {-100, -926}, {1528, 100}},
                           {"Commit", {764, -926}, {200, 100}}};
    for (const Case& c : layout) {
        RectTransform* r = RectOf(c.path);
        ASSERT_NE(r, nullptr) << c.path;
        EXPECT_EQ(r->anchoredPosition(), c.offset) << c.path;
        EXPECT_EQ(r->sizeDelta(), c.size) << c.path;
        EXPECT_EQ(r->anchorMin(), Vector2(0.5f, 1)) << c.path;
    }
    EXPECT_EQ(Part("Input/InputText")->GetComponent<Platform::Text>()->fontSize, 50);
    EXPECT_EQ(Part("Commit/Text")->GetComponent<Platform::Text>()->text(), "Commit");
    EXPECT_EQ(Part("Input/InputPlaceholder")->GetComponent<Platform::Text>()->text(), "Enter Command ...");
    // A line is a space, the name padded to 20 characters, two backslashes and the description.
    // The sixth line is reserved for the result of the last command and has no text yet.
    const std::vector<std::string> expected = {
        " Hide                \\\\Hide the Window",       " UploadLog           \\\\Upload Log",
        " UploadPrelog        \\\\Upload previous Log",   " ShowLog             \\\\Show Log",
        " ShowErrorLog        \\\\Show Error Log",        ""};
    EXPECT_EQ(Lines(), expected);
    GameObject* content = Part("ScrollRect/Content");
    auto* last = content->transform()->GetChild(5)->gameObject()->GetComponent<Platform::Text>();
    EXPECT_EQ(last->color, Platform::Color(0, 1, 0, 1));
    EXPECT_EQ(last->fontSize, 60);
    // With rich text off, markup in a result is shown as it stands instead of being interpreted.
    EXPECT_FALSE(last->supportRichText);
    EXPECT_EQ(last->font, "Arial.ttf");

    // A committed line runs and its result replaces the last line.
    Field()->SetText("ShowCmds");
    Part("Commit")->GetComponent<Platform::Button>()->Click();
    // ShowCmds runs although the list above does not show it, so it is a hidden command.
    EXPECT_EQ(console().result(), "Execute command 'ShowCmds' ");
    EXPECT_EQ(Lines().back(), "Execute command 'ShowCmds' ");

    // "ShowLog" switches the view to the captured lines, scrolled to the newest; the button
    // goes back. Lines are 36 px at size 30, a long one wraps (114 characters to a line).
    for (int i = 0; i < 39; ++i) console()._OnLogMessageReceived(3, "line " + std::to_string(i), "");
    // 200 characters at 114 to a line need two lines, so this message is 72 px high instead of 36.
    console()._OnLogMessageReceived(3, std::string(200, 'x'), "");
    Field()->SetText("ShowLog");
    // The Return key commits the field just as a click on the button does.
    Key(Platform::KeyCode::Return);
    EXPECT_EQ(console().mode(), ConsoleMode::Log);
    EXPECT_EQ(Part("Commit/Text")->GetComponent<Platform::Text>()->text(), "Back");
    EXPECT_EQ(Part("Input/InputPlaceholder")->GetComponent<Platform::Text>()->text(), "Click Back to Return");
    ASSERT_EQ(Lines().size(), 40u);
    EXPECT_EQ(Lines().front(), "line 0");
    auto* scroll = Part("ScrollRect")->GetComponent<Platform::ScrollRect>();
    // 39 * 36 + 72 = 1476 px of text in a view of 926 px, so showing the newest line moves the
    // content up by 1476 - 926 = 550.
    EXPECT_EQ(RectOf("ScrollRect/Content")->sizeDelta(), Vector2(1728, 39 * 36 + 72));
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(RectOf("ScrollRect/Content")->anchoredPosition().y, 39 * 36 + 72 - 926);
    console()._ShowConsole(ConsoleMode::ErroLog);
    EXPECT_TRUE(Lines().empty()) << "no errors captured";
    // In a log view the same button means "Back": it returns to the command list instead of
    // running what is in the field.
    Part("Commit")->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(console().mode(), ConsoleMode::Cmd);
    EXPECT_EQ(Lines().size(), 6u);
    EXPECT_EQ(Part("Commit/Text")->GetComponent<Platform::Text>()->text(), "Commit");

    EXPECT_EQ(console().ExecuteCommandText("Hide"), "Execute command 'Hide' ");
    EXPECT_FALSE(console().IsShow());
    // The window counts as hidden at once, but its object is destroyed at the end of the frame.
    // Find is therefore checked after that.
    Platform::Scene::EndOfFrame();
    EXPECT_EQ(GameObject::Find("GMConsole"), nullptr);
    console().Show(true);
    EXPECT_EQ(console().mode(), ConsoleMode::Cmd) << "reopened on the command list";
}

TEST_F(ConsoleTest, TheInputLineBrowsesCompletesAndPicks) {
    console().Show(true);
    Key(Platform::KeyCode::UpArrow);
    EXPECT_EQ(Field()->text(), "") << "an empty history: nothing";
    // None of these is a registered command. Unknown lines are kept in the history all the same.
    for (const char* line : {"AddA", "Other", "AddB"}) {
        Field()->SetText(line);
        Listener()->OnInputCommit();
    }
    Key(Platform::KeyCode::UpArrow);
    EXPECT_EQ(Field()->text(), "AddB");
    Key(Platform::KeyCode::UpArrow);
    EXPECT_EQ(Field()->text(), "Other");
    // The second press finds nothing older than "AddA" and stays there. The history does not wrap
    // around.
    Key(Platform::KeyCode::UpArrow);
    Key(Platform::KeyCode::UpArrow);
    EXPECT_EQ(Field()->text(), "AddA") << "stays at the oldest";
    Key(Platform::KeyCode::DownArrow);
    Key(Platform::KeyCode::DownArrow);
    Key(Platform::KeyCode::DownArrow);
    EXPECT_EQ(Field()->text(), "AddB") << "back to the newest and stays";

    Field()->SetText("   ");
    // Blank input is cleared and does not count as a prefix, so the "Add" typed next can still
    // start a completion.
    Key(Platform::KeyCode::Tab);
    EXPECT_EQ(Field()->text(), "");
    Field()->SetText("Add");
    Key(Platform::KeyCode::Tab);
    EXPECT_EQ(Field()->text(), "AddA");
    Field()->SetText("Oth");
    Key(Platform::KeyCode::Tab);
    // "Oth" is ignored and the search for "Add" goes on to its next match. After the last match it
    // wraps round to "AddA", unlike the arrow keys.
    EXPECT_EQ(Field()->text(), "AddB") << "the prefix of the first Tab stays";
    Key(Platform::KeyCode::Tab);
    EXPECT_EQ(Field()->text(), "AddA");

    // The caret moves at the end of the frame, the selection stretching from where it was.
    Platform::EngineLoop loop;
    Key(Platform::KeyCode::UpArrow);
    EXPECT_TRUE(Field()->isFocused());
    // The arrows left the history at "AddB" and completing did not move it, so one press up gives
    // "Other".
    ASSERT_EQ(Field()->text(), "Other");
    EXPECT_EQ(Field()->caretPosition(), 5) << "not before the frame ends";
    loop.RunFrame();
    EXPECT_EQ(Field()->caretPosition(), 0);
    // The caret goes to 0 while the anchor stays at 5, which selects the whole five-letter word.
    EXPECT_EQ(Field()->selectionAnchorPosition(), 5);

    // Touching a listed line puts its name into the input; a touch outside changes nothing.
    Field()->SetText("");
    console()._ShowConsole(ConsoleMode::Cmd);
    // The pointer counts from the bottom of the screen, so this is 100 px below the top. The first
    // line ends at 72 and the second at 144.
    Platform::EventSystem::Click(Vector2(300, 1080 - 100));  // the second line: 72 px each at size 60
    EXPECT_EQ(Field()->text(), "UploadLog");
    EXPECT_EQ(console().ExecuteCommandText("Nothing"), "Unknown or invalid command 'Nothing'!");
    Field()->SetText("kept");
    // 780 px below the top, past the six lines, which end at 6 * 72 = 432.
    Platform::EventSystem::Click(Vector2(300, 300));
    EXPECT_EQ(Field()->text(), "kept");

    // 100 commits are kept; the 101st trims to the latest 50 and appends.
    InputFieldListener::ResetForTests();
    for (int i = 0; i < 100; ++i) {
        Field()->SetText("c" + std::to_string(i));
        Listener()->OnInputCommit();
    }
    EXPECT_EQ(InputFieldListener::_cmdQueue().size(), 100u);
    Field()->SetText(" last ");
    Listener()->OnInputCommit();
    ASSERT_EQ(InputFieldListener::_cmdQueue().size(), 51u);
    // Trimming leaves c50 to c99, and the new line makes 51. It is stored without the spaces
    // around it.
    EXPECT_EQ(InputFieldListener::_cmdQueue().front(), "c50");
    EXPECT_EQ(InputFieldListener::_cmdQueue().back(), "last");
}

TEST_F(ConsoleTest, AFailingCommandFromTheKeyboardIsLoggedAndPassedOn) {
    console().AddCommand("Fail", "", [](const GMCmdArgs&) -> std::optional<std::string> {
        throw Platform::InvalidOperationException("the command failed");
    }, 0);
    console().Show(true);
    Field()->SetText("Fail now");
    // The keypad's Enter commits like Return.
    Platform::Input::SetKey(Platform::KeyCode::KeypadEnter, true);
    // The listener logs the failure and then throws it on, so the caller of Update sees the
    // original exception type.
    EXPECT_THROW(Listener()->Update(), Platform::InvalidOperationException);
    const auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the command failed\n"), std::string::npos) << "the message, then its stack";
    EXPECT_EQ(Field()->text(), "") << "the line was cleared before it ran";
    // A line enters the history after it has run, so one that throws never gets there.
    EXPECT_TRUE(InputFieldListener::_cmdQueue().empty()) << "and is not kept";
}

TEST_F(ConsoleTest, UploadLogSendsACopyToTheLogServer) {
    TestSupport::LogServer server;
    VantorLogUploader::SetServerAddress(server.Address());
    VantorLogUploader::SetUserName("tester");
    // An output stream does not create missing directories, so the folder has to exist before the
    // log is written.
    std::filesystem::create_directories(Platform::Application::persistentDataPath());
    std::ofstream(VantorLogger::LOG_FILE_PATH()) << "line one\n";
    EXPECT_EQ(console().ExecuteCommandText("UploadLog"), "Execute command 'UploadLog' ");
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].hasFile);
    EXPECT_EQ(uploads[0].content, "line one\n");
    EXPECT_EQ(uploads[0].name, "android_tester");
    // The upload works from a temporary copy, which is deleted once the server has taken it.
    EXPECT_FALSE(std::filesystem::exists(GMCmdConsole::LOG_TEMP_FILE_PATH()));

    // The address stays set, so the next upload fails on the connection. The exception reaches the
    // caller, and the copy is not deleted because the upload did not finish.
    server.Stop();
    EXPECT_ANY_THROW(console().ExecuteCommandText("UploadLog"));
    EXPECT_TRUE(std::filesystem::exists(GMCmdConsole::LOG_TEMP_FILE_PATH())) << "the copy stays";
}

}  // namespace
