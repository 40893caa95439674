// The headless runner as a user meets it: options, folder checks, exit statuses and the log.
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"
#include "testsupport/FaultServer.h"

namespace {

namespace fs = std::filesystem;
using RunnerProcess::Lines;
using RunnerProcess::Masked;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

// The build sets this path. The tests that compare it with the logged options do not pass
// `--content`, so it has to equal the runner's own default.
const std::string Content = VANTOR_DEMO_CONTENT;

// Makes the parent folders as well, so a test can put a file exactly where the runner expects a
// folder. An existing file is emptied.
void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "";
}

TEST(RunnerTest, FramesTakeTheirValueEitherWay) {
    // The two spellings, with an equals sign and as a separate argument, must give the same
    // status, output and error text.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--frames=5"}, {"--frames", "5"}}) {
        TestSupport::TempDir root;
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--root", root.path(), "--quiet"});
        auto r = RunClient(all);
        // Five frames end inside the launcher, and the run says so.
        EXPECT_EQ(r.status, 7) << args[0] << "\n" << r.err;
        // The stamp follows from 60 frames a second: 5 / 60 = 0.083. With `--quiet` this end line
        // is the whole of standard output, while the reason for the failure goes to standard
        // error.
        EXPECT_EQ(r.out, "[f=5, t=0.083] [run] end: 5 frames run, the frames ran out in the launcher, the game never started, "
                         "exit status 7\n")
            << args[0];
        EXPECT_EQ(r.err, "vantor_client_run: the frames (5) ran out in the launcher: the game never started\n");
    }
}

TEST(RunnerTest, BadOptionsGoToStandardErrorWithTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // Several values sit right at the edge of what is accepted: 2147483648 is one above the
    // largest seed and 65536 one above the largest port. Port 0 has a message of its own, because
    // the range quoted in the other port message includes 0.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames=ten"}, "--frames needs a whole number from 0 to 100000000, not 'ten'"},
        {{"--frames", "-3"}, "--frames needs a whole number from 0 to 100000000, not '-3'"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--root="}, "--root needs a folder"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed", "x"}, "--seed needs a whole number from 0 to 2147483647, not 'x'"},
        {{"--seed=-1"}, "--seed needs a whole number from 0 to 2147483647, not '-1'"},
        {{"--seed", "2147483648"}, "--seed needs a whole number from 0 to 2147483647, not '2147483648'"},
        {{"--content-server", "ftp://127.0.0.1/x"}, "--content-server needs an http:// or https:// address, not 'ftp://127.0.0.1/x'"},
        {{"--content-server", "http://"}, "--content-server needs an http:// or https:// address, not 'http://' (no host part in the URL)"},
        {{"--content-server=https:///"}, "--content-server needs an http:// or https:// address, not 'https:///' (no host part in the URL)"},
        {{"--content-server", "http://:8080/s1"},
         "--content-server needs an http:// or https:// address, not 'http://:8080/s1' (no host part in the URL)"},
        {{"--content-server", "http://127.0.0.1:65536"}, "--content-server needs an http:// or https:// address, not "
                                                         "'http://127.0.0.1:65536' (port number was not a decimal number between 0 and 65535)"},
        {{"--content-server", "http://127.0.0.1:0"}, "--content-server needs an http:// or https:// address, not 'http://127.0.0.1:0' (port 0)"},
        {{"--content-server", "http://ho st"}, "--content-server needs an http:// or https:// address, not 'http://ho st' (bad hostname)"},
        {{"--cancel-download=yes"}, "--cancel-download takes no value"},
    };
    for (const auto& c : cases) {
        auto r = RunClient(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        auto err = Lines(r.err);
        // An assertion, not an expectation, because the next two checks read err[0] and err[1].
        ASSERT_GE(err.size(), 2u) << c.args[0];
        // The whole first line has to match here, so extra text after the message fails the case;
        // the usage line below is checked by its beginning.
        EXPECT_EQ(err[0], "vantor_client_run: " + c.line);
        EXPECT_EQ(err[1].rfind("usage: vantor_client_run", 0), 0u) << err[1];
    }
    // Asked for, the usage goes to standard output with status 0; after a bad option it goes to
    // standard error with status 2.
    auto help = RunClient({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: vantor_client_run", 0), 0u);
    // The newline and the two spaces tie the number to the start of an entry in the status list,
    // so a 3 somewhere else in the help does not satisfy the check.
    EXPECT_NE(help.out.find("\n  3  the root or content folder or the codec settings cannot be used, or the disk folder holds "
                            "something other than a file where a downloaded file or a mapping belongs"),
              std::string::npos)
        << help.out;
    for (const char* status : {"\n  2  bad options, or a --net-faults file that cannot be read or holds a line the server refuses",
                               "\n  8  the game failed to start", "a downloaded file it names is removed and fetched again",
                               "\n  9  the scripts ended the run as failed",
                               "\n  10  the root is in use by another run", "\n  128+N  stopped by signal N"}) {
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
    }
}

TEST(RunnerTest, UnusableFoldersAreOneLineBeforeTheEngineStarts) {
    // The folder of a case is made after this table, so `prepare` takes its path as an argument
    // and `line` marks its place with {B}. As a plain function pointer, `prepare` accepts only
    // lambdas that capture nothing.
    struct Case {
        const char* what;
        // Prepares the case under a fresh folder and returns the runner's arguments.
        std::vector<std::string> (*prepare)(const std::string& base);
        const char* line;  // the expected line, with {B} for the fresh folder
    };
    const std::vector<Case> cases = {
        {"root below a file",
         [](const std::string& b) {
             // Making a folder below a plain file fails for root as well, so the case does not
             // depend on which user runs the tests.
             Touch(b + "/file");
             return std::vector<std::string>{"--root", b + "/file/root"};
         },
         "the root folder {B}/file/root cannot be made: Not a directory"},
        {"persistent folder is a file",
         [](const std::string& b) {
             // Touch makes the root as the parent folder and leaves `persistent` itself as a file,
             // so the root passes its check and the next folder is refused.
             Touch(b + "/root/persistent");
             return std::vector<std::string>{"--root", b + "/root"};
         },
         "the persistent folder {B}/root/persistent is not a folder"},
        {"missing content",
         [](const std::string& b) {
             return std::vector<std::string>{"--root", b + "/root", "--content", b + "/nothing"};
         },
         "the content folder {B}/nothing does not exist"},
        {"empty content",
         [](const std::string& b) {
             // The folder exists this time, which moves the refusal from "does not exist" to the
             // check of what is inside it.
             fs::create_directories(b + "/empty");
             return std::vector<std::string>{"--root", b + "/root", "--content", b + "/empty"};
         },
         "the content folder {B}/empty lacks resFolder/mapping (is it the packaged content the build makes?)"},
        {"content with plain files but no package",
         [](const std::string& b) {
             Touch(b + "/half/copersistence/lua.pck");
             Touch(b + "/half/copersistence/general/binary/binary.raw");
             return std::vector<std::string>{"--root", b + "/root", "--content", b + "/half"};
         },
         "the content folder {B}/half lacks resFolder/mapping (is it the packaged content the build makes?)"},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir base;
        auto r = RunClient(c.prepare(base.path()));
        // The braces are escaped because they would otherwise start a repeat count in the regex.
        std::string line = std::regex_replace(c.line, std::regex("\\{B\\}"), base.path());
        EXPECT_EQ(r.status, 3) << c.what;
        // Comparing the complete text proves that there is exactly one line: unlike a bad option,
        // an unusable folder does not bring up the usage.
        EXPECT_EQ(r.err, "vantor_client_run: " + line + "\n") << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_FALSE(fs::exists(base.path() + "/root/persistent/log.txt")) << c.what << ": the engine never started";
    }
}

TEST(RunnerTest, AReadOnlyRootOrPersistentFolderIsRefused) {
    const unsigned user = RunnerProcess::OtherUserId();
    for (const char* readOnly : {"root", "persistent"}) {
        // A new base in each round keeps the folder made read-only in the first from affecting the
        // second.
        TestSupport::TempDir base;
        const std::string root = base.path() + "/root";
        fs::create_directories(root + "/persistent");
        // The child has to own both folders, so that the owner bits of mode 0555 are the ones that
        // refuse it and not the lack of ownership.
        ASSERT_EQ(::chown(root.c_str(), user, user), 0);
        ASSERT_EQ(::chown((root + "/persistent").c_str(), user, user), 0);
        // In the second round the root stays writable and just `persistent` is locked, so the
        // message must name that folder and its path.
        const std::string folder = std::string(readOnly) == "root" ? root : root + "/persistent";
        ::chmod(folder.c_str(), 0555);
        // Mode bits do not hold root back, hence the switch of user. The mode is restored right
        // after the run and before the checks, so leaving the test early cannot leave a locked
        // folder behind.
        auto r = RunClient({"--root", root}, /*asOtherUser=*/true);
        ::chmod(folder.c_str(), 0755);
        // 127: the other user cannot reach the runner at all (a checkout under a private folder).
        if (r.status == 127) GTEST_SKIP() << "the unprivileged user cannot run the runner from this build folder";
        EXPECT_EQ(r.status, 3) << readOnly;
        EXPECT_EQ(r.err, "vantor_client_run: the " + std::string(readOnly) + " folder " + folder +
                             " cannot be written: Permission denied\n");
        EXPECT_EQ(r.out, "");
    }
}

// The line of `all` that ends in `text`, or "" when none does.
std::string Ending(const std::vector<std::string>& all, const std::string& text) {
    // The first fitting line wins. The sizes are compared first because their difference is
    // unsigned and would wrap for a line shorter than the text.
    for (const auto& line : all)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return line;
    return {};
}

TEST(RunnerTest, TheLogSaysWhatRanAndHowItEnded) {
    TestSupport::TempDir root;
    // The position of the root path matters: it is element 3, which the second run below replaces.
    const std::vector<std::string> args = {"--frames", "120", "--root", root.path(), "--quiet"};
    // 120 frames cut the demo short, which is a status of its own.
    ASSERT_EQ(RunClient(args).status, 7);
    auto all = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    // The content's static data (built from its XML source) reads without a designer error.
    for (const auto& line : all) EXPECT_EQ(line.find("[[[ERROR]]]"), std::string::npos) << line;
    // The resource mapping's lines come first: its base paths, then the built-in mapping.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].rfind("[f=0, t=0.000] [ResourceMapping.InitBaseUrl()] baseUrl=", 0), 0u) << all[0];
    // The count has to start with a digit from 1 to 9, so a built-in mapping without valid entries
    // fails. The trailing ".*" is needed because regex_match must cover the whole line.
    const std::regex builtin("\\[f=0, t=0\\.000\\] \\[ResourceMapping\\.AddMappingData\\(\\)\\] loadType=Builtin, validCount=[1-9]\\d*, .*");
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const std::string& l) { return std::regex_match(l, builtin); }));
    // The launcher hands over inside a frame (logged then); the game's scripts run from the next.
    const std::string quitState = Ending(all, "] Enter state : 25");
    ASSERT_FALSE(quitState.empty());
    // Skips the three characters "[f=" and lets stoi stop at the comma: a line beginning "[f=42, "
    // gives 42.
    const int handOver = std::stoi(quitState.substr(3));
    // One check covers two things: if the line is missing, Ending returns an empty string, in
    // which rfind does not find the stamp either. The frame named in the text must also equal the
    // one in the stamp.
    EXPECT_EQ(Ending(all, "[run] switched from the launcher to the game in frame " + std::to_string(handOver)).rfind(
                  "[f=" + std::to_string(handOver) + ", ", 0),
              0u);
    const int gameFrame = handOver + 1;
    // The comma belongs to the stamp, so that frame 4 is not taken for frame 42.
    const std::string stamp = "[f=" + std::to_string(gameFrame) + ", ";
    // The demo script clones the placeholder template through the resource layer's binding.
    EXPECT_EQ(Ending(all, "Lua: LuaMain.Init: the demo template cloned as error").rfind(stamp, 0), 0u);
    // The demo model: its bones counted, "idle" played, the sword on its right hand.
    EXPECT_EQ(Ending(all, "Lua: LuaMain.Tick: model model/hero.ab has 6 bones, idle played: true, sword on hand_r: true").rfind(stamp, 0), 0u);
    // The demo scene's bloom ran in the render of the game's first frame (a two-level pyramid
    // at the run's screen size), with its fog on.
    EXPECT_EQ(Ending(all, "Lua: LuaMain.Tick: the last frame ran 5 image-effect blits, fog on")
                  .rfind("[f=" + std::to_string(gameFrame + 1) + ", ", 0),
              0u);
    auto mainLine = std::find(all.begin(), all.end(), "[f=0, t=0.000] == Main ====================================================");
    ASSERT_NE(mainLine, all.end());
    // Cutting the log at the "Main" line makes the fixed positions 7, 8 and 9 below independent of
    // how many mapping lines come before it.
    std::vector<std::string> lines(mainLine, all.end());
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[7], "[f=0, t=0.000] InitSDKListener") << "the entry object's lines come first";
    EXPECT_EQ(lines[8], "[f=0, t=0.000] Seed: 1");
    // The options are matched in the order the runner logs them, not the order they were passed,
    // and they include the default seed and content folder. The date and build can only be checked
    // by their form.
    const std::regex start("\\[f=0, t=0\\.000\\] \\[run\\] start \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC, build \\S+, "
                           "options: --seed 1 --frames 120 --root (.*) --content (.*) --quiet");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[9], m, start)) << lines[9];
    EXPECT_EQ(m[1], root.path());
    EXPECT_EQ(m[2], Content);
    // The demo did not finish, so the end line has to give the reason together with status 7; the
    // time is 120 / 60 = 2.000.
    EXPECT_EQ(lines.back(), "[f=120, t=2.000] [run] end: 120 frames run, the game was running, the frames ran out before "
                            "the demo ended, exit status 7");

    // The same options on another fresh root give the same log.
    TestSupport::TempDir other;
    std::vector<std::string> otherArgs = args;
    otherArgs[3] = other.path();
    ASSERT_EQ(RunClient(otherArgs).status, 7);
    const std::string first = ReadFile(root.path() + "/persistent/log.txt");
    const std::string second = ReadFile(other.path() + "/persistent/log.txt");
    // Makes sure the log does hold a measured cost; without one, the comparison below would not
    // exercise that mask.
    EXPECT_NE(first.find("cost time: "), std::string::npos);
    EXPECT_EQ(Masked(first, root.path()), Masked(second, other.path()));
}

TEST(RunnerTest, TheSeedIsShownAndRunsAsBefore) {
    TestSupport::TempDir root;
    auto r = RunClient({"--seed", "3", "--frames", "90", "--root", root.path(), "--quiet"});
    EXPECT_EQ(r.status, 7) << r.err;
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    // The newlines on both sides make this a test of the whole line, so "Seed: 30" would not pass.
    EXPECT_NE(log.find("\n[f=0, t=0.000] Seed: 3\n"), std::string::npos) << log;
    EXPECT_NE(log.find("options: --seed 3 --frames 90"), std::string::npos);
    // 90 frames are enough to get into the game but not to the demo's end: 90 / 60 = 1.500 and
    // status 7, as with the default seed.
    EXPECT_EQ(Lines(log).back(), "[f=90, t=1.500] [run] end: 90 frames run, the game was running, the frames ran out "
                                 "before the demo ended, exit status 7");
}

TEST(RunnerTest, AFailingReleaseStepIsLoggedOnceAndGivesItsOwnStatus) {
    TestSupport::TempDir root;
    // The drop settings cannot replace a folder, so their save at shutdown fails.
    fs::create_directories(root.path() + "/persistent/droplocalconfig__.txt");
    // Without the blocked file this length of run would end with status 7; a failed release step
    // takes precedence and gives 6.
    auto r = RunClient({"--frames", "90", "--root", root.path(), "--quiet"});
    EXPECT_EQ(r.status, 6);
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    // Counts places in the text, not lines. The search resumes one character after each hit, so it
    // ends once no later hit is left.
    auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("[Game.Release] step DropLocalConfig.Save failed"), 1u) << log;
    EXPECT_EQ(count("[[[ERROR]]]Could not replace"), 1u) << log;
    // The network's release is still logged, and just once, in a run in which another release step
    // failed.
    EXPECT_EQ(count("NetWork: release"), 1u);
    // One of the two is the "Could not replace" entry counted above; a third error entry of
    // whatever kind fails the test.
    EXPECT_EQ(count("[[[ERROR]]]"), 2u) << "no empty traceback entries after Lua is closed";
    EXPECT_EQ(Lines(log).back(),
              "[f=90, t=1.500] [run] end: 90 frames run, the game was running, failed release steps: 1, exit status 6");
    // The end line is written to both places: the last line of the log has to be the complete
    // standard output.
    EXPECT_EQ(r.out, Lines(log).back() + "\n");
}

// The state numbers the launcher entered, from a log.
std::vector<int> Entered(const std::string& log) {
    std::vector<int> out;
    // The newline in the pattern requires the number to end the line, so a log line with further
    // text after the number is left out.
    const std::regex enter("\\] Enter state : (\\d+)\n");
    // The iterator keeps a pointer to `enter` and positions in `log`, so both have to outlive the
    // loop. The default-constructed `end` stands for no further match.
    for (std::sregex_iterator it(log.begin(), log.end(), enter), end; it != end; ++it) out.push_back(std::stoi((*it)[1]));
    return out;
}

// Searches the text as a whole and not line by line, which lets callers put "\n" into the text to
// pin the end of a line.
bool Has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

TEST(RunnerTest, AFreshRootUnpacksDownloadsAndRunsTheGameAndTheNextRunGoesStraightThrough) {
    TestSupport::TempDir root;
    // No frame limit is given, so the run lasts until the demo ends by itself, which is what
    // status 0 stands for here.
    const std::vector<std::string> args = {"--root", root.path(), "--quiet"};
    auto r = RunClient(args);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const std::string first = ReadFile(root.path() + "/persistent/log.txt");
    // The list is compared as a whole: a state skipped, repeated or entered out of order fails.
    // The last one, 25, is also the state whose frame TheLogSaysWhatRanAndHowItEnded takes as the
    // handover.
    EXPECT_EQ(Entered(first), (std::vector<int>{0, 1, 20, 5, 9, 10, 25}));
    EXPECT_TRUE(Has(first, "] Unpack needs disk size 0 MB\n"));
    EXPECT_TRUE(Has(first, "] [launcher] progress 1.00\n")) << "the unpack's bar";
    EXPECT_TRUE(Has(first, "] Start to download Mapping file\n"));
    EXPECT_TRUE(Has(first, "] [run] download prompt: ")) << first;
    EXPECT_TRUE(Has(first, " -> confirm\n"));
    // The unit is optional apart from the B, so amounts in B, KB and MB all fit; the sizes
    // themselves depend on the content and are not checked.
    EXPECT_TRUE(std::regex_search(first, std::regex("\\] \\[launcher\\] flow_text: [0-9.]+ (K|M)?B/[0-9.]+ (K|M)?B\n")))
        << "the download's progress";
    EXPECT_TRUE(Has(first, "] Download all resources completed!\n"));
    EXPECT_TRUE(Has(first, "] [run] switched from the launcher to the game in frame "));
    // The game reads the server's newer bundle.
    EXPECT_TRUE(Has(first, "] Lua: LuaMain.Init: welcome text: Welcome back to the dungeon: the server has news.\n"));
    // The sound banks came with the unpack.
    EXPECT_FALSE(Has(first, "Failed load Init.bnk"));
    EXPECT_FALSE(Has(first, "Event not found"));
    // So did the role's tree, under its digest name.
    const fs::path roleTrees = root.path() + "/persistent/resFolder/copersistence/general/aiconfig/role";
    // The folder test has to come first, as the directory iterator throws on a path that does not
    // exist.
    EXPECT_TRUE(fs::is_directory(roleTrees) &&
                std::any_of(fs::directory_iterator(roleTrees), fs::directory_iterator(), [](const fs::directory_entry& e) {
                    // The part after the dot varies with the file's content, so the check stops at
                    // the dot.
                    return e.path().filename().string().rfind("BTRoleCommon.", 0) == 0;
                }));
    EXPECT_FALSE(fs::exists(root.path() + "/cache/content-server/nginx.pid")) << "nginx stopped";

    // The same root is used on purpose: what the first run unpacked and downloaded is what the
    // second must find.
    auto again = RunClient(args);
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string second = ReadFile(root.path() + "/persistent/log.txt");
    // The launcher passes through the same states even with nothing to do, so the checks for
    // absent lines below are what tells the runs apart. A single sequence here also shows that the
    // second run's log replaced the first.
    EXPECT_EQ(Entered(second), (std::vector<int>{0, 1, 20, 5, 9, 10, 25}));
    EXPECT_FALSE(Has(second, "Unpack needs disk size")) << "nothing to unpack";
    EXPECT_FALSE(Has(second, "Start to download Mapping file")) << "the mapping on disk is current";
    EXPECT_FALSE(Has(second, "[run] download prompt")) << "nothing to download";
    EXPECT_TRUE(Has(second, "] [run] switched from the launcher to the game in frame "));
}

// Uses one root for three runs: a cancelled download, a full run that completes it, and a run with
// the cancel option when nothing is left to download.
TEST(RunnerTest, CancellingTheDownloadQuitsBeforeTheGame) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--quiet", "--cancel-download"});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    // This is the counterpart of the " -> confirm" a normal first run logs, and shows that the
    // prompt was reached before the run ended.
    EXPECT_TRUE(Has(log, " -> cancel\n")) << log;
    EXPECT_FALSE(Has(log, "[run] switched from the launcher"));
    // Searched for inside the line and not compared, because the frame in which the cancel happens
    // is not fixed by the test.
    EXPECT_NE(Lines(log).back().find("the download was cancelled, the game never started, exit status 1"), std::string::npos)
        << Lines(log).back();

    // On a root that needs no download there is no prompt to cancel: the game runs, and the end
    // line says the option found nothing to do.
    ASSERT_EQ(RunClient({"--root", root.path(), "--quiet"}).status, 0);
    // Status 0 is expected in spite of the option: with no prompt to answer, `--cancel-download`
    // changes the end line but not the outcome.
    r = RunClient({"--root", root.path(), "--quiet", "--cancel-download"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Lines(r.out).back().find("the game was running, --cancel-download found no download prompt to cancel, exit status 0"),
              std::string::npos)
        << r.out;
}

TEST(RunnerTest, AContentServerThatAnswersNothingLeavesTheLauncherBehindTheNetworkBox) {
    TestSupport::TempDir root;
    TestSupport::TempDir empty;
    // The server gets an empty folder, so there is no file behind the paths the launcher asks for.
    // It has to live as long as the run and the request count after it.
    TestSupport::FaultServer server(empty.path());
    auto r = RunClient({"--root", root.path(), "--quiet", "--frames", "150", "--content-server", server.BaseUrl() + "/s1"});
    // Status 1 and not 7, although a frame limit is set: the launcher's failure decides the
    // outcome.
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    // The list stops at 5, while a run with a working server goes on to 9, 10 and 25.
    EXPECT_EQ(Entered(log), (std::vector<int>{0, 1, 20, 5}));
    EXPECT_TRUE(Has(log, "Try too many times!\n"));
    EXPECT_TRUE(Has(log, "] [launcher] message box: "));
    // One server: the first request and ten rounds of retries.
    EXPECT_EQ(server.RequestCount("/s1/product/p1/android/test1/config.json"), 11);
    // The address shows up between the content folder and `--quiet`, exactly as passed, including
    // its "/s1".
    EXPECT_TRUE(Has(log, "options: --seed 1 --frames 150 --root " + root.path() + " --content " + Content +
                             " --content-server " + server.BaseUrl() + "/s1 --quiet"));
}

// The login screen fetches the notice again in the game's first frame; the run waits for that
// transfer as for the launcher's, so a slow content server does not move the frame it arrives in.
TEST(RunnerTest, TheLoginScreensNoticeArrivesTwoFramesAfterItsStartHoweverSlowTheServer) {
    TestSupport::TempDir root;
    TestSupport::FaultServer server(VANTOR_CONTENT_SERVER_DIR);
    const std::string notice = "/product/p1/android/test1/servernotice.json";
    // The delay is set for the notice's path alone, so a later arrival could only come from that
    // transfer.
    server.SetDelay(notice, 400);
    auto r = RunClient({"--root", root.path(), "--quiet", "--offline", "--frames", "120", "--content-server", server.BaseUrl()});
    EXPECT_EQ(r.status, 7) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    // Collects the frames in which a notice download starts. `arrived` stays -1 if the login
    // screen's line never comes, which then fails the comparison with the start frame.
    std::vector<int> starts;
    int arrived = -1;
    for (const auto& line : log) {
        if (line.find("] Start to download Notice file") != std::string::npos) starts.push_back(std::stoi(line.substr(3)));
        // The script's line carries the notice's title and text, so finding it proves that the
        // content arrived and is shown, not merely that the request ended.
        if (line.find("] Lua: [demo] login screen: the server notice after its fetch: \"公告\" (演示服务器已开放。), shown true") !=
            std::string::npos)
            arrived = std::stoi(line.substr(3));
    }
    // Has to be an assertion, since starts[1] is read next.
    ASSERT_EQ(starts.size(), 2u) << "the launcher's download, then the login screen's";
    // Measured from the start of the second download: if that is in frame 40, the notice has to be
    // there in frame 42, with the delay as without it.
    EXPECT_EQ(arrived, starts[1] + 2);
    // Two starts and two requests: the slow answer must not have led to a retry.
    EXPECT_EQ(server.RequestCount(notice), 2);
}

TEST(RunnerTest, AContentServerThatCannotStartIsStatusFour) {
    TestSupport::TempDir root;
    // nginx's work folder cannot be made where a file is.
    Touch(root.path() + "/cache/content-server");
    auto r = RunClient({"--root", root.path(), "--quiet"});
    EXPECT_EQ(r.status, 4);
    // Compared up to the colon after the path, because the reason that follows it is left open.
    EXPECT_EQ(r.err.rfind("vantor_client_run: the content server could not be started: cannot create " + root.path() +
                              "/cache/content-server: ",
                          0),
              0u)
        << r.err;
    // One line means that neither the usage nor further messages follow, as with the unusable
    // folders, though the status here is 4 and not 3.
    EXPECT_EQ(Lines(r.err).size(), 1u);
    EXPECT_FALSE(fs::exists(root.path() + "/persistent/log.txt")) << "the engine never started";
}

}  // namespace
