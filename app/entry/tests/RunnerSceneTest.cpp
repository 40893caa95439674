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

// The temporary stream closes at the end of its statement, so the text is on disk before a client
// process opens the path. The file name is fixed: a second call with the same folder replaces the
// first script.
std::string Script(const TestSupport::TempDir& dir, const std::string& text) {
    const std::string path = dir.path() + "/input.txt";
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
        EXPECT_EQ(r.status, 2) << c.args[1];
        auto err = Lines(r.err);
        ASSERT_FALSE(err.empty()) << c.args[1];
        // rfind with position 0 can match only at the start, so this is a prefix test; the first
        // case needs that, since its list of scene names is left open.
        EXPECT_EQ(err[0].rfind("vantor_client_run: " + c.line, 0), 0u) << err[0];
    }
    auto help = RunClient({"--help"});
    // The leading line break and two spaces tie the match to an option's own help entry, not to a
    // mention inside another text.
    EXPECT_NE(help.out.find("\n  --scene NAME"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --input FILE"), std::string::npos) << help.out;
}

TEST(RunnerSceneTest, TheSoundSceneRunsItsClicksAndLogsTheSameForTheSameOptions) {
    TestSupport::TempDir dir;
    const std::string input = Script(dir, "click 50 150   # PlayAudio\nclick 50 50\nwait 2\nclick 50 650\n");
    std::vector<std::string> logs;
    // Two runs with equal options but separate root folders, so the second cannot pick up files
    // the first one left.
    for (const char* name : {"a", "b"}) {
        const std::string root = dir.path() + "/" + name;
        auto r = RunClient({"--scene", "sound", "--input", input, "--frames", "8", "--root", root, "--quiet"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The whole output is compared, so with --quiet nothing but the end line may appear. Eight
        // frames of the simulated 60 Hz clock give 8 / 60 = 0.133 seconds.
        EXPECT_EQ(r.out, "[f=8, t=0.133] [run] end: 8 frames run, the scene sound ran, exit status 0\n");
        const std::string log = ReadFile(root + "/persistent/log.txt");
        const auto lines = Lines(log);
        // The seed was not passed: the log names the value in use, here the default 1, so a run
        // can be repeated from its log.
        EXPECT_TRUE(Has(lines, "[run] scene sound, options: --seed 1 --frames 8 --root " + root));
        for (const char* expected : {"Play Audio", "Load SoundBank", "ResumeGame",
                                     "SoundEngine: Playing ResumeAllExceptUI on AudioEngine"}) {
            EXPECT_TRUE(Has(lines, expected)) << expected;
        }
        // No launcher, game or network: nothing of the entry object runs.
        EXPECT_FALSE(Has(lines, "== Main ==")) << log;
        EXPECT_FALSE(Has(lines, "Lua: ")) << log;
        // The options line contains the root, which differs between the runs, so Masked is given
        // the root before the logs are compared.
        logs.push_back(Masked(log, root));
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(RunnerSceneTest, TheCharacterAndEffectScenesRunTheirScriptsWithoutErrors) {
    struct Case {
        std::string scene;
        std::string script;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // Walk, then type a skill id into the field and press and release the button under it.
        {"character",
         "press W A\nwait 3\nrelease W A\npointer 100 130; mouse 0 tap\ntype 1001\npointer 100 50; mouse 0 down\nmouse 0 up\n",
         {}},
        // Play the kept effect twice (the second has its object to sound on), shake, pause, resume.
        {"gfx", "wait 3\ntap A\nwait 3\ntap A\ntap F\ntap S\ntap D\ntap G; tap UpArrow\n",
         {"SoundEngine: Playing SFX_Attack_Fist1", "SoundEngine: Sound engine terminated successfully."}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir dir;
        const std::string input = Script(dir, c.script);
        // Declared inside the case loop, so a scene's two logs are compared only with each other.
        std::vector<std::string> logs;
        for (const char* name : {"a", "b"}) {
            const std::string root = dir.path() + "/" + name;
            auto r = RunClient({"--scene", c.scene, "--input", input, "--frames", "20", "--root", root, "--quiet"});
            ASSERT_EQ(r.status, 0) << c.scene << "\n" << r.err;
            // Twenty frames at 60 Hz give 20 / 60 = 0.333 seconds.
            EXPECT_EQ(r.out, "[f=20, t=0.333] [run] end: 20 frames run, the scene " + c.scene + " ran, exit status 0\n");
            const std::string log = ReadFile(root + "/persistent/log.txt");
            const auto lines = Lines(log);
            // The character case lists no lines, so it rests on the exit status, the absence of
            // error entries and the equality of its two logs.
            for (const auto& expected : c.lines) EXPECT_TRUE(Has(lines, expected)) << c.scene << ": " << expected;
            EXPECT_FALSE(Has(lines, "[[[ERROR]]]")) << c.scene << "\n" << log;
            logs.push_back(Masked(log, root));
        }
        EXPECT_EQ(logs[0], logs[1]) << c.scene;
    }
}

}  // namespace
