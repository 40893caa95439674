// The launcher's download window over the built-in template the build ships, and over small
// variants of it written to a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/TransformExtension.h"
#include "client/GameSetting.h"
#include "client/GameUtility.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiCodecs.h"
#include "presentation/ui/Manifest.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Client::Launcher::BuiltinResourceOject;
using Client::Launcher::UIDownload;
using Client::Launcher::UILocaleConfig;
using Platform::GameObject;

// Set by the build as a compile definition, so the tests read the files that ship. Treat the
// folder as read-only: a changed template or text file belongs in folder_.
const std::string Builtin = VANTOR_BUILTIN_DIR;

// A missing or malformed file makes the parser throw, so the calling test fails at once instead of
// going on with an empty document.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary that closes at the end of its statement, which puts the whole file on disk before a
// later call reads it.
void WriteJson(const std::string& path, const nlohmann::json& doc) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << doc.dump();
}

// The node of that name in a template tree (depth first).
nlohmann::json* Node(nlohmann::json& node, const std::string& name) {
    // A node without a name counts as the empty string. The result points into the tree passed in,
    // so an edit through it changes that tree, and it stays valid only while the nodes above it
    // are not restructured.
    if (node.value("name", "") == name) return &node;
    if (node.contains("children")) {
        for (auto& child : node["children"]) {
            if (auto* found = Node(child, name)) return found;
        }
    }
    // Null tells the recursion above to go on with the next sibling; a caller gets it only when
    // the name is nowhere in the tree.
    return nullptr;
}

// The window, its texts and the game setting are process-wide, so the fixture resets them on both
// sides of a test. A test picks its folder, camera and screen size first and then calls
// UIDownload::Instance(), which builds the window from what it finds at that moment.
class LauncherWindowTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The codecs have to be known before a template is read, and the first Instance() call in
        // a test body reads one.
        Platform::RegisterUiTemplateCodecs();
        VantorEngine::Manifest::RegisterTemplateCodec();
        UIDownload::ResetForTests();
        UILocaleConfig::ResetForTests();
        Client::GameSetting::Instance().ResetForTests();
        // The shipped files are the default. A test that wants another folder replaces this one
        // before it first touches the window or the texts.
        Platform::Resources::SetFolder(Builtin);
    }
    // The window is dropped before the engine fixture, because its clone lives among the engine's
    // objects.
    void TearDown() override {
        UIDownload::ResetForTests();
        UILocaleConfig::ResetForTests();
        Client::GameSetting::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    // A built-in folder of the test's own holding the shipped template, changed by `edit`.
    void UseEditedTemplate(const std::function<void(nlohmann::json&)>& edit) {
        // The shipped file is only read. The edited copy keeps the same relative path, so the
        // window finds it under the name it already asks for.
        nlohmann::json tree = ReadJson(Builtin + "/UI/UIDownload.template.json");
        edit(tree);
        WriteJson(folder_.path() + "/UI/UIDownload.template.json", tree);
        // Call this helper before the first UIDownload::Instance() of a test; a window that is
        // already built keeps the template it was built from.
        Platform::Resources::SetFolder(folder_.path());
    }
    // Null means either that the window has no clone, as when its template is missing, or that no
    // part has this name. For names that occur in both message boxes use In, which starts the
    // search below one panel.
    GameObject* Part(const std::string& name) {
        GameObject* root = UIDownload::Instance().Resource();
        if (!root) return nullptr;
        auto* t = VantorEngine::TransformExtension::DeepFindEx(root->transform(), name);
        return t ? t->gameObject() : nullptr;
    }
    // The first match below a panel (the two message boxes share part names).
    template <class T>
    T* In(const std::string& panel, const std::string& part) {
        // A missing panel, a missing part and a part without the component all give null, so tests
        // assert on the result before they use it.
        GameObject* p = Part(panel);
        auto* t = p ? VantorEngine::TransformExtension::DeepFindEx(p->transform(), part) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Reads the panel's own flag, not that of its parents, so a panel can count as visible while
    // the window around it is hidden. The download tips test relies on this: it never calls Show.
    // A missing panel counts as not visible.
    bool Visible(const std::string& panel) { return Part(panel) && Part(panel)->activeSelf(); }
    // Messages come in the order they were logged, which lets tests check them by index, and they
    // pile up until log().Clear().
    std::vector<std::string> Errors() { return log().Messages(Platform::LogType::Error); }

    // Each test gets a fresh fixture object and with it a fresh, empty folder. Until something is
    // written there it also serves as a folder without a template.
    TestSupport::TempDir folder_;
};

// Tests loop over all six, so a panel that is wrongly left on or off is caught as well as the one
// a test is about.
const std::vector<std::string> Panels = {"unzip_tips_panel", "download_tips_panel", "MessageBox",
                                         "MessageBoxCancel", "health_tips_panel", "Progress"};

TEST_F(LauncherWindowTest, ShowRendersWithTheInterfaceCameraAndShowsOnlyTheHealthTips) {
    Platform::Screen::SetSize(1600, 1200);  // narrower than the design ratio: letterboxed
    // The camera has to exist before Instance(), because the window picks it up while it is being
    // built. Without one the canvas has no camera, as the next test shows.
    auto* uiCamera = GameObject::Create("UICamera")->AddComponent<Platform::Camera>();
    UIDownload& window = UIDownload::Instance();
    ASSERT_TRUE(window.IsLoaded());
    EXPECT_FALSE(window.Resource()->activeSelf()) << "the clone waits for Show";
    ASSERT_NE(window.canvas(), nullptr);
    EXPECT_EQ(window.canvas()->worldCamera(), uiCamera);
    // 1600/1200 is 1.333 and the design ratio 1920/1080 is 1.778, so the view takes 1.333 / 1.778
    // = 0.75 of the screen's height and the rest becomes bars.
    EXPECT_FLOAT_EQ(uiCamera->rect.height, (1600.0f / 1200.0f) / (1920.0f / 1080.0f));
    // GetItem goes through the manifest while In walks the object tree. Both must arrive at the
    // same component, otherwise the window would drive a different bar from the one on screen.
    EXPECT_EQ(window.GetItem<Platform::Image>("ProgressLine"), In<Platform::Image>("Progress", "ProgressLine"))
        << "the manifest names the bar";
    EXPECT_EQ(window.GetItem<GameObject>("Progress"), Part("Progress"));
    EXPECT_EQ(window.GetItem<Platform::Button>("Progress"), nullptr) << "an item without that component";
    EXPECT_EQ(window.GetItem<GameObject>("nothing"), nullptr);

    window.Show();
    EXPECT_TRUE(window.Resource()->activeSelf());
    for (const auto& p : Panels) EXPECT_EQ(Visible(p), p == "health_tips_panel") << p;

    // Two panels are switched on through the window so that Hide has something to switch off.
    window.ShowUnZipTips("unzipping");
    window.ShowProgress(0.5f);
    // Hide does not touch the health tips, so they are switched off by hand here; otherwise the
    // loop below would find them still on.
    Part("health_tips_panel")->SetActive(false);
    window.Hide();
    for (const auto& p : Panels) EXPECT_FALSE(Visible(p)) << p;
    window.Show();
    // The opposite case: switched on by hand, they must still be on after Hide.
    Part("health_tips_panel")->SetActive(true);
    window.Hide();
    EXPECT_TRUE(Visible("health_tips_panel")) << "hiding leaves the health tips as they were";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LauncherWindowTest, WithoutTheInterfaceCameraTheCanvasHasNone) {
    UIDownload& window = UIDownload::Instance();
    // No camera was created in this test. The window is still built and can be shown, and the lack
    // is not logged as an error.
    ASSERT_NE(window.canvas(), nullptr);
    EXPECT_EQ(window.canvas()->worldCamera(), nullptr);
    window.Show();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LauncherWindowTest, AMessageBoxRunsOnlyItsLatestActionOnce) {
    UIDownload& window = UIDownload::Instance();
    window.Show();  // a hidden window cannot be pressed
    int first = 0, second = 0;
    window.ShowMessageBox("one", [&] { ++first; }, "OK");
    // Both calls use the same box, so the second replaces the text, the button label and the
    // action of the first before anyone has pressed it.
    window.ShowMessageBox("two", [&] { ++second; }, "Fine");
    auto* button = In<Platform::Button>("MessageBox", "confirm_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(In<Platform::Text>("MessageBox", "Text")->text(), "two");
    EXPECT_EQ(In<Platform::Text>("MessageBox", "confirm_text")->text(), "Fine");
    // Click reports whether the press was accepted. This one runs the second action and hides the
    // box, which is why the next press is refused.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Visible("MessageBox"));
    EXPECT_FALSE(button->Click()) << "a hidden box cannot be pressed";
    // Still 1: the refused press did not run the action again.
    EXPECT_EQ(second, 1);

    // Showing the box again makes the same button pressable, and a null action must be accepted
    // without being called.
    window.ShowMessageBox("no action", nullptr, "OK");
    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(Visible("MessageBox")) << "without an action the press only hides the box";
}

TEST_F(LauncherWindowTest, TheConfirmBoxButtonsRunTheirOwnActions) {
    UIDownload& window = UIDownload::Instance();
    window.Show();
    std::vector<std::string> ran;
    // This pair is replaced before a button is pressed, so neither of its actions may run.
    window.ShowConfirmCancelBox("old", [&] { ran.push_back("old ok"); }, [&] { ran.push_back("old cancel"); }, "A", "B");
    window.ShowConfirmCancelBox("Download?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); }, "Yes", "No");
    auto* ok = In<Platform::Button>("MessageBoxCancel", "confirm_button");
    auto* cancel = In<Platform::Button>("MessageBoxCancel", "cancel_button");
    ASSERT_TRUE(ok && cancel);
    // One listener on each button shows that the second call replaced the first call's listeners.
    // If they were added up, a press would run the old action too.
    EXPECT_EQ(ok->onClick().listenerCount(), 1u);
    EXPECT_EQ(cancel->onClick().listenerCount(), 1u);
    EXPECT_EQ(In<Platform::Text>("MessageBoxCancel", "cancel_text")->text(), "No");
    ok->Click();
    EXPECT_FALSE(Visible("MessageBoxCancel"));
    // The OK press closed the box, so it is shown again with new actions to try the other button.
    window.ShowConfirmCancelBox("Again?", [&] { ran.push_back("ok2"); }, [&] { ran.push_back("cancel2"); }, "Yes", "No");
    cancel->Click();
    EXPECT_FALSE(Visible("MessageBoxCancel"));
    // Two presses give two entries: "ok" from the second box and "cancel2" from the third. Neither
    // the replaced pair nor the button that was not pressed adds one.
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel2"}));
}

TEST_F(LauncherWindowTest, DownloadTipsWriteOnlyTextsThatChange) {
    UIDownload& window = UIDownload::Instance();
    window.ShowDownloadTips("Downloading", "1.00 KB/2.00 KB");
    auto* tips = In<Platform::Text>("download_tips_panel", "download_tips_text");
    auto* flow = In<Platform::Text>("download_tips_panel", "flow_text");
    ASSERT_TRUE(tips && flow);
    // The counts are taken after the first call, since that call writes both texts itself. From
    // here on only the difference matters.
    const int tipsWrites = tips->writeCount(), flowWrites = flow->writeCount();
    window.ShowDownloadTips("Downloading", "1.00 KB/2.00 KB");
    EXPECT_EQ(tips->writeCount(), tipsWrites);
    EXPECT_EQ(flow->writeCount(), flowWrites);
    // Only the flow text differs from the previous call, so its count rises by one and the count
    // of the tips stays.
    window.ShowDownloadTips("Downloading", "2.00 KB/2.00 KB");
    EXPECT_EQ(tips->writeCount(), tipsWrites);
    EXPECT_EQ(flow->writeCount(), flowWrites + 1);
    EXPECT_EQ(flow->text(), "2.00 KB/2.00 KB");
    EXPECT_TRUE(Visible("download_tips_panel"));
    window.HideDownloadTips();
    EXPECT_FALSE(Visible("download_tips_panel"));
}

TEST_F(LauncherWindowTest, TheBarFollowsTheTemplatesLaidOutSize) {
    // The bar is given a size of 800 by 20 and the knob a position of 3, 5, 2. None of these
    // follow from the code under test, so a result that matches them must have been read from the
    // template.
    UseEditedTemplate([](nlohmann::json& tree) {
        for (auto& c : (*Node(tree, "ProgressLine"))["components"]) {
            // The image is found by its type, so the order of the bar's components does not
            // matter. The knob's position below is written to its first component, which therefore
            // has to be the one that holds it.
            if (c["type"] == "Image") c["sizeDelta"] = {800, 20};
        }
        (*Node(tree, "hlb"))["components"][0]["localPosition"] = {3, 5, 2};
    });
    UIDownload& window = UIDownload::Instance();
    auto* bar = In<Platform::Image>("Progress", "ProgressLine");
    Platform::Transform* knob = Part("hlb")->transform();
    ASSERT_NE(bar, nullptr);
    struct Case {
        float progress, width;
    };
    // The order matters: 0.5 comes after 0 and must still give 0.5 * 800 = 400. A bar that scaled
    // its current width would be stuck at 0 from the second case on.
    for (Case c : {Case{1, 800}, Case{0, 0}, Case{0.5f, 400}}) {
        window.ShowProgress(c.progress);
        EXPECT_FLOAT_EQ(bar->sizeDelta.x, c.width) << c.progress;
        EXPECT_FLOAT_EQ(bar->sizeDelta.y, 20);
        // The knob sits at the end of the bar: x becomes the bar's width, replacing the template's
        // 3, while y and z keep 5 and 2.
        EXPECT_EQ(knob->localPosition(), Platform::Vector3(c.width, 5, 2)) << c.progress;
    }
    EXPECT_TRUE(Visible("Progress"));
}

TEST_F(LauncherWindowTest, TheShippedTemplateHasEveryWidget) {
    UIDownload& window = UIDownload::Instance();
    window.Show();
    // Each Show call below switches on its own panel, and Show has already left the health tips
    // on, so together they light all six.
    window.ShowUnZipTips("a");
    window.ShowDownloadTips("b", "c");
    window.ShowMessageBox("d", nullptr, "OK");
    window.ShowConfirmCancelBox("e", nullptr, nullptr, "OK", "Cancel");
    window.ShowProgress(1);
    for (const auto& p : Panels) EXPECT_TRUE(Visible(p)) << p;
    // At full progress the bar has the width laid out in the shipped template. Change the number
    // together with that file.
    EXPECT_FLOAT_EQ(In<Platform::Image>("Progress", "ProgressLine")->sizeDelta.x, 1114);
    EXPECT_EQ(In<Platform::Text>("unzip_tips_panel", "unzip_tips_text")->text(), "a");
    // The window logs an error for a widget it cannot find, so an empty list means that the calls
    // above found theirs.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LauncherWindowTest, ASecondLoadOrAMissingTemplateIsRefusedWithItsPath) {
    BuiltinResourceOject object;
    // The path is relative to the built-in folder and has no extension; the file behind it is
    // UI/UIDownload.template.json.
    ASSERT_TRUE(object.Load("UI/UIDownload"));
    GameObject* first = object.Resource();
    EXPECT_FALSE(first->activeSelf()) << "inactive until asked";
    // An object loads once. The second call is refused even for the same path, and the first clone
    // stays in place.
    EXPECT_FALSE(object.Load("UI/UIDownload"));
    EXPECT_EQ(object.Resource(), first);
    BuiltinResourceOject missing;
    EXPECT_FALSE(missing.Load("UI/Missing"));
    EXPECT_FALSE(missing.IsLoaded());
    // Copied before Dispose, so the refused load at the end of the test does not count towards the
    // two.
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "BuiltInResourceOject.Load Error With Path[UI/UIDownload]");
    EXPECT_EQ(errors[1], "BuiltInResourceOject.Load Error With Path[UI/Missing]");

    object.SetActive(true);
    EXPECT_TRUE(first->activeSelf());
    // After Dispose the raw pointer may no longer be used. The handle can still be asked whether
    // its object lives.
    Platform::Handle<GameObject> held(first);
    object.Dispose();
    EXPECT_TRUE(object.IsDisposed());
    EXPECT_FALSE(held.IsAlive()) << "the clone goes with the object";
    EXPECT_FALSE(object.Load("UI/UIDownload")) << "a disposed object loads nothing";
}

TEST_F(LauncherWindowTest, WithoutTheTemplateEveryCallIsHarmlessAndEachMissingWidgetIsToldOnce) {
    Platform::Resources::SetFolder(folder_.path());  // empty: no template
    UIDownload& window = UIDownload::Instance();
    EXPECT_FALSE(window.IsLoaded());
    // The second round repeats the same calls and must not log anything new: a missing widget is
    // reported once, not once per call.
    for (int round = 0; round < 2; ++round) {
        window.Show();
        window.ShowUnZipTips("a");
        window.ShowDownloadTips("b", "c");
        window.ShowProgress(0.5f);
        window.ShowMessageBox("d", [] {}, "OK");
        window.ShowConfirmCancelBox("e", [] {}, [] {}, "OK", "Cancel");
        window.HideUnzipTips();
        window.HideDownloadTips();
        window.HideProgress();
        window.Hide();
    }
    // Must also cope with a window that has no clone.
    Client::GameUtility::HideLaucherUI();
    auto errors = Errors();
    // Two rounds of ten calls give 1 + 5 = 6 lines, the five being for the Show calls that need a
    // widget of their own.
    ASSERT_EQ(errors.size(), 6u) << "the load error, then one line for each of five missing widgets";
    EXPECT_EQ(errors[0], "BuiltInResourceOject.Load Error With Path[UI/UIDownload]");
    // Show runs before ShowUnZipTips, yet this line comes directly after the load error, so Show
    // itself reports nothing.
    EXPECT_NE(errors[1].find("the window has no unzip_tips_panel; ShowUnZipTips does nothing"), std::string::npos)
        << errors[1];
}

TEST_F(LauncherWindowTest, HideLaucherUIHidesTheWindow) {
    UIDownload& window = UIDownload::Instance();
    window.Show();
    window.ShowUnZipTips("a");
    Client::GameUtility::HideLaucherUI();
    // Both levels are checked: the window's root is off, and so is the panel inside it that was
    // on.
    EXPECT_FALSE(window.Resource()->activeSelf());
    EXPECT_FALSE(Visible("unzip_tips_panel"));
}

TEST_F(LauncherWindowTest, TheWatcherHearsEachChangeOnce) {
    std::vector<std::string> lines;
    // The watcher holds a reference to the local list, so it must not be called once this test
    // body has returned.
    UIDownload::SetWatcher([&](const std::string& line) { lines.push_back(line); });
    UIDownload& window = UIDownload::Instance();
    window.ShowUnZipTips("Unpacking");
    window.ShowUnZipTips("Unpacking");  // the same text again: nothing to tell
    // One call can tell two lines, because the tips and the flow text are compared separately. The
    // third call below changes only the flow text and tells one.
    window.ShowDownloadTips("Downloading", "12.00 KB/24.00 KB");
    window.ShowDownloadTips("Downloading", "12.00 KB/24.00 KB");
    window.ShowDownloadTips("Downloading", "24.00 KB/24.00 KB");
    window.ShowProgress(0.5f);
    window.ShowProgress(0.5f);
    window.ShowProgress(1);
    window.ShowMessageBox("No network", nullptr, "OK");
    // Nine calls give seven lines: the three repeated calls add nothing, the first download call
    // adds two and the other five add one each. Progress is written with two decimals.
    EXPECT_EQ(lines, (std::vector<std::string>{"unzip_tips_text: Unpacking", "download_tips_text: Downloading",
                                               "flow_text: 12.00 KB/24.00 KB", "flow_text: 24.00 KB/24.00 KB",
                                               "progress 0.50", "progress 1.00", "message box: No network [OK]"}));
}

// Texts of one language in a folder of the test's own, each text naming its file.
void WriteLocale(const std::string& folder, const std::string& language) {
    // Starts as an object because a text file that holds anything else is refused. The keys come
    // from Fields(), so a new text gets its entry here without a change.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& field : UILocaleConfig::Fields()) doc[field.key] = std::string(field.key) + "@" + language;
    WriteJson(folder + "/uiconfig_" + language + ".json", doc);
}

TEST_F(LauncherWindowTest, TextsComeFromTheCurrentLanguagesFile) {
    for (const char* language : {"none", "zh_cn", "en_us"}) WriteLocale(folder_.path(), language);
    Platform::Resources::SetFolder(folder_.path());
    // Load takes the language as an argument and ignores the stored setting; the accessors further
    // down go through the setting.
    EXPECT_EQ(UILocaleConfig::Load("none").UnZip, "UnZip@none");
    EXPECT_EQ(UILocaleConfig::Load("en_us").HealthTips, "HealthTips@en_us");

    Platform::PlayerPrefs::SetInt("Language", 2);  // en_us
    EXPECT_EQ(UILocaleConfig::OKButton(), "OKButton@en_us");
    // The texts were read at the first accessor call, so changing the stored language now has no
    // effect.
    Platform::PlayerPrefs::SetInt("Language", 1);
    EXPECT_EQ(UILocaleConfig::CancelButton(), "CancelButton@en_us") << "read once per process";

    // Both are reset so that the stored 1 is read afresh and leads to the zh_cn file.
    UILocaleConfig::ResetForTests();
    Client::GameSetting::Instance().ResetForTests();
    EXPECT_EQ(UILocaleConfig::NotEnoughDisk(), "NotEnoughDisk@zh_cn");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LauncherWindowTest, AMissingLanguageFileFallsBackToChineseThenToEmptyTexts) {
    WriteLocale(folder_.path(), "zh_cn");
    // Well-formed JSON of the wrong kind: it parses but is an array, so it has to be refused by
    // its type.
    std::ofstream(folder_.path() + "/uiconfig_none.json") << "[\"not an object\"]";
    Platform::Resources::SetFolder(folder_.path());
    // There is no en_us file here, so this load takes the first fallback. The next one has a file
    // but cannot use it, and ends at the same texts.
    EXPECT_EQ(UILocaleConfig::Load("en_us").UnZip, "UnZip@zh_cn");
    EXPECT_EQ(UILocaleConfig::Load("none").OKButton, "OKButton@zh_cn");
    auto errors = Errors();
    // One line per failed load: the fallback to zh_cn succeeds and adds nothing of its own.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cannot read uiconfig_en_us: no such built-in text; the texts of uiconfig_zh_cn are used"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("cannot read uiconfig_none: not a JSON object"), std::string::npos) << errors[1];
    // Nesting past the limit is refused as unreadable, however well formed.
    std::ofstream(folder_.path() + "/uiconfig_deep.json")
        << R"({"OKButton": "deep", "more": )" + std::string(300, '[') + std::string(300, ']') + "}";
    // Cleared so that the deep file's error is the only one and sits at index 0.
    log().Clear();
    // The refused file does hold an OKButton. Getting the zh_cn text shows that nothing is taken
    // from a file that was refused.
    EXPECT_EQ(UILocaleConfig::Load("deep").OKButton, "OKButton@zh_cn");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("cannot read uiconfig_deep: not a JSON object"), std::string::npos) << Errors()[0];

    TestSupport::TempDir empty;  // built-ins are kept once read, so a new folder
    // Without this the zh_cn text read earlier would still be served and the last fallback would
    // not be reached.
    Platform::Resources::ResetForTests();
    Platform::Resources::SetFolder(empty.path());
    log().Clear();
    // With zh_cn missing as well, the texts are empty strings, and one error line covers the whole
    // chain.
    EXPECT_EQ(UILocaleConfig::Load("en_us").OKButton, "");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("the launcher's texts stay empty"), std::string::npos);
}

TEST_F(LauncherWindowTest, TheShippedTextFilesHoldEveryKey) {
    for (const char* language : {"none", "zh_cn", "en_us"}) {
        nlohmann::json doc = ReadJson(Builtin + "/uiconfig_" + std::string(language) + ".json");
        // Together with the size check and the loop below, this proves that each file has exactly
        // the keys of Fields(): the same number, and none missing. Adding a text means changing
        // both twelves and all three files.
        ASSERT_EQ(UILocaleConfig::Fields().size(), 12u);
        EXPECT_EQ(doc.size(), 12u) << language << ": no keys beyond the twelve";
        for (const auto& field : UILocaleConfig::Fields()) {
            ASSERT_TRUE(doc.contains(field.key)) << language << " " << field.key;
            EXPECT_TRUE(doc[field.key].is_string() && !doc[field.key].get<std::string>().empty()) << language << " " << field.key;
        }
        // The same file goes through the real loader too. The empty error list at the end shows
        // that no shipped language needed the fallback.
        auto texts = UILocaleConfig::Load(language);
        EXPECT_EQ(texts.DownloadSizeDesc, doc["DownloadSizeDesc"].get<std::string>());
        EXPECT_NE(texts.DownloadSizeDesc.find("{0}"), std::string::npos) << "the size goes in the prompt";
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
