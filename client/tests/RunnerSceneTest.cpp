// The runner's developer scenes: their options, and each scene run end to end from an input
// script with the same log for the same options.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

using RunnerProcess::Lines;
using RunnerProcess::Masked;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

std::string Script(const TestSupport::TempDir& dir, const std::string& text) {
    const std::string path = dir.path() + "/input.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // runner reads it. A second call with the same folder overwrites the first script.
    std::ofstream(path) << text;
    return path;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(RunnerSceneTest, SceneOptionsThatCannotGoTogetherAreUsageErrors) {
    TestSupport::TempDir dir;
    const std::string bad = Script(dir, "tap W\njump\n");
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The `--input` case without a scene uses the same bad script: the complaint must be about the
    // missing scene, not about the script's second line.
    const std::vector<Case> cases = {
        {{"--scene", "dungeon"}, "--scene needs one of "},
        {{"--scene", "sound", "--console", "-"}, "--console does not go with --scene: a scene runs without the launcher"},
        {{"--offline", "--scene", "sound"}, "--offline does not go with --scene"},
        {{"--input", bad}, "--input needs --scene"},
        {{"--scene", "sound", "--root", dir.path(), "--input", dir.path() + "/none.txt"},
         "cannot read the input file '" + dir.path() + "/none.txt'"},
        {{"--scene", "sound", "--root", dir.path(), "--input", bad}, bad + ": input line 2: unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        auto r = RunClient(c.args);
        // The second argument labels a failure, so a new case needs at least two arguments.
        EXPECT_EQ(r.status, 2) << c.args[1];
        auto err = Lines(r.err);
        ASSERT_FALSE(err.empty()) << c.args[1];
        // rfind with position 0 is a prefix test. The first case needs that, as its message goes
        // on after "--scene needs one of ".
        EXPECT_EQ(err[0].rfind("vantor_client_run: " + c.line, 0), 0u) << err[0];
    }
    auto help = RunClient({"--help"});
    EXPECT_NE(help.out.find("\n  --scene NAME"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --input FILE"), std::string::npos) << help.out;
}

TEST(RunnerSceneTest, TheSoundSceneRunsItsClicksAndLogsTheSameForTheSameOptions) {
    TestSupport::TempDir dir;
    const std::string input = Script(dir, "click 50 150   # PlayAudio\nclick 50 50\nwait 2\nclick 50 650\n");
    std::vector<std::string> logs;
    // Each run gets its own root, so the second finds nothing the first left behind. Masked later
    // replaces the two differing root paths with the same text.
    for (const char* name : {"a", "b"}) {
        const std::string root = dir.path() + "/" + name;
        auto r = RunClient({"--scene", "sound", "--input", input, "--frames", "8", "--root", root, "--quiet"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The time is the frame count over 60: 8 / 60 = 0.133. Comparing the whole of standard
        // output also shows that `--quiet` leaves just this end line there.
        EXPECT_EQ(r.out, "[f=8, t=0.133] [run] end: 8 frames run, the scene sound ran, exit status 0\n");
        const std::string log = ReadFile(root + "/persistent/log.txt");
        const auto lines = Lines(log);
        // The seed was not passed, so this also pins its default of 1 in the logged options.
        EXPECT_TRUE(Has(lines, "[run] scene sound, options: --seed 1 --frames 8 --root " + root));
        for (const char* expected : {"Play Audio", "Load SoundBank", "ResumeGame",
                                     "SoundEngine: Playing ResumeAllExceptUI on AudioEngine"}) {
            EXPECT_TRUE(Has(lines, expected)) << expected;
        }
        // No launcher, game or network: nothing of the entry object runs.
        EXPECT_FALSE(Has(lines, "== Main ==")) << log;
        EXPECT_FALSE(Has(lines, "Lua: ")) << log;
        logs.push_back(Masked(log, root));
    }
    // Equal after masking means that the order of the lines and their frame stamps agree too, not
    // just the presence of the expected texts.
    EXPECT_EQ(logs[0], logs[1]);
}

// The sample scripts of data/scenes, as the README shows them.
TEST(RunnerSceneTest, TheSampleScriptsOfEachSceneRunWithoutErrorsAndTheSameLogTwice) {
    struct Case {
        std::string scene;
        std::vector<std::string> lines;
        // The one error line a script shows on purpose, or empty for none.
        std::string error;
    };
    // The character scene lists no lines of its own, so it is held to the exit status, the end
    // line, the absence of error lines and the two equal logs.
    const std::vector<Case> cases = {
        {"character", {}, ""},
        {"gfx", {"SoundEngine: Playing SFX_Attack_Fist1", "SoundEngine: Sound engine terminated successfully."}, ""},
        // The voice is posted before its bank is loaded.
        {"sound",
         {"Play Audio", "Load SoundBank", "Mute Audio", "UnMuteFadeInBGV Audio", "PauseGame", "ResumeGame",
          "SoundEngine: Playing ResumeAllExceptUI on AudioEngine"},
         "[[[ERROR]]]SoundEngine: Event not found: beats_0_2_125_16 (posted on AudioBGV)"},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir dir;
        // The script is found by the scene's name, so a new entry in the table needs a file of
        // that name with .txt in the sample folder.
        const std::string input = std::string(VANTOR_SCENE_SCRIPTS) + "/" + c.scene + ".txt";
        std::vector<std::string> logs;
        for (const char* name : {"a", "b"}) {
            const std::string root = dir.path() + "/" + name;
            auto r = RunClient({"--scene", c.scene, "--input", input, "--frames", "40", "--root", root, "--quiet"});
            ASSERT_EQ(r.status, 0) << c.scene << "\n" << r.err;
            // Here 40 / 60 gives the 0.667 in the stamp.
            EXPECT_EQ(r.out, "[f=40, t=0.667] [run] end: 40 frames run, the scene " + c.scene + " ran, exit status 0\n");
            const std::string log = ReadFile(root + "/persistent/log.txt");
            const auto lines = Lines(log);
            for (const auto& expected : c.lines) EXPECT_TRUE(Has(lines, expected)) << c.scene << ": " << expected;
            const auto errors = std::count_if(lines.begin(), lines.end(),
                                              [](const std::string& l) { return l.find("[[[ERROR]]]") != std::string::npos; });
            // The count catches an additional error that a search for the expected one would miss;
            // the check below it then makes sure the one error is the right one.
            EXPECT_EQ(errors, c.error.empty() ? 0 : 1) << c.scene << "\n" << log;
            if (!c.error.empty()) {
                EXPECT_TRUE(Has(lines, c.error)) << c.scene;
            }
            EXPECT_FALSE(Has(lines, "frames left when the run ended")) << c.scene;
            logs.push_back(Masked(log, root));
        }
        // Both runs got this far, because a failed ASSERT_EQ on the status leaves the test, so
        // both entries exist.
        EXPECT_EQ(logs[0], logs[1]) << c.scene;
    }
}

}  // namespace
