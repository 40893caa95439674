// The runner when things go wrong: damaged roots end the run at the failure with one line that
// names the file, and every status tells what happened.
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/FaultServer.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

// A root on which the demo has run clean once; each case damages a copy of it.
class RunnerFailure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        good_ = new TestSupport::TempDir();
        auto r = RunClient({"--root", good_->path(), "--quiet"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    static void TearDownTestSuite() {
        delete good_;
        good_ = nullptr;
    }
    static std::string CopyGoodRoot(const std::string& to) {
        fs::copy(good_->path(), to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove(to + "/persistent/log.txt");
        return to;
    }
    static TestSupport::TempDir* good_;
};

TestSupport::TempDir* RunnerFailure::good_ = nullptr;

// The one file below `folder` whose name starts with `stem` (digest names change with content).
std::string Find(const std::string& folder, const std::string& stem) {
    std::string found;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().rfind(stem, 0) == 0) found = e.path().string();
    }
    return found;
}

void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes of a fixed pattern that no reader takes for its format, of the file's own size (so the
// disk check, which compares sizes, leaves the damage to the readers).
std::string Garbage(size_t size) {
    std::mt19937 random(77);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// Damage the disk check cannot see (the bytes changed under a stamp that still fits): the stamp
// of `file` is made to fit its content as it now is, so the damage reaches the readers.
void StampAsIs(const std::string& root, const std::string& file) {
    const std::string folder = root + "/persistent/resFolder/";
    const std::string stamps = folder + "filestamps.txt";
    const std::string name = file.substr(folder.size());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const std::string mark = name + "\t" + std::to_string(st.st_size) + "\t" +
                             std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec);
    std::string text;
    bool found = false;
    for (const auto& line : Lines(ReadFile(stamps))) {
        const bool mine = line.rfind(name + "\t", 0) == 0;
        found = found || mine;
        text += (mine ? mark : line) + "\n";
    }
    ASSERT_TRUE(found) << name << " has no stamp";
    Overwrite(stamps, text);
}

int FrameOf(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("^\\[f=(\\d+),")) ? std::stoi(m[1]) : -1;
}

TEST_F(RunnerFailure, DamagedRootsEndTheRunAtTheFailureWithOneLineNamingTheFile) {
    struct Case {
        const char* what;
        // Damages the root; returns the file the line must name.
        std::string (*damage)(const std::string& root);
        int status;
        const char* says;        // in the standard error line
        const char* failureLog;  // the log line of the failure, whose frame the run ends in
    };
    const std::vector<Case> cases = {
        {"binary.raw of zeros",
         [](const std::string& root) {
             const std::string f = Find(root + "/persistent/resFolder/copersistence/general/binary", "binary.");
             Overwrite(f, std::string(fs::file_size(f), '\0'));
             return f;
         },
         8, "the game failed to start: step GameSetting.InitSettings failed: ", "[Game.Init] step GameSetting.InitSettings failed"},
        {"Lua pack cut short (padded to its size)",
         [](const std::string& root) {
             const std::string f = Find(root + "/persistent/resFolder/copersistence", "lua.");
             const size_t size = fs::file_size(f);
             std::string head = ReadFile(f).substr(0, 100);
             Overwrite(f, head + std::string(size - head.size(), '\0'));
             return f;
         },
         8, "the game failed to start: step LuaManager.Init failed: ", "[Game.Init] step LuaManager.Init failed"},
        {"disk folder that is a file",
         [](const std::string& root) {
             const std::string f = root + "/persistent/resFolder";
             fs::remove_all(f);
             Overwrite(f, "");
             return f;
         },
         3, "the disk folder ", nullptr},
        {"room tree of random bytes",
         [](const std::string& root) {
             const std::string f = Find(root + "/persistent/resFolder/copersistence/general/aiconfig/room", "demo.");
             Overwrite(f, Garbage(fs::file_size(f)));
             return f;
         },
         8, "the behaviour tree room/demo (", "cannot load tree 'room/demo'"},
        {"monster tree of random bytes",
         [](const std::string& root) {
             const std::string f = Find(root + "/persistent/resFolder/copersistence/general/aiconfig/monster", "metronome.");
             Overwrite(f, Garbage(fs::file_size(f)));
             return f;
         },
         8, "the behaviour tree monster/metronome (", "cannot load tree 'monster/metronome'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir base;
        const std::string root = CopyGoodRoot(base.path() + "/root");
        const std::string file = c.damage(root);
        ASSERT_FALSE(file.empty());
        if (c.failureLog) StampAsIs(root, file);
        auto r = RunClient({"--root", root, "--quiet"});
        EXPECT_EQ(r.status, c.status) << r.err;
        auto err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind(std::string("vantor_client_run: ") + c.says, 0), 0u) << err[0];
        EXPECT_NE(err[0].find(file), std::string::npos) << err[0] << "\nnames no " << file;
        if (!c.failureLog) {
            EXPECT_FALSE(fs::exists(root + "/persistent/log.txt")) << "refused before the engine starts";
            continue;
        }
        auto log = Lines(ReadFile(root + "/persistent/log.txt"));
        ASSERT_FALSE(log.empty());
        // The tree runtime's lines carry no frame stamp: they fall in the frame of the line before.
        int failedIn = -1;
        int frame = -1;
        for (const auto& line : log) {
            if (FrameOf(line) >= 0) frame = FrameOf(line);
            if (failedIn < 0 && line.find(c.failureLog) != std::string::npos) failedIn = frame;
        }
        ASSERT_GE(failedIn, 0) << "no failure line in the log";
        const std::string& end = log.back();
        // The frame of the failure (an unstamped line may sit at the start of the next frame).
        EXPECT_GE(FrameOf(end), failedIn) << end;
        EXPECT_LE(FrameOf(end), failedIn + 1) << end << ": the run ends with the frame of the failure";
        EXPECT_NE(end.find(", exit status " + std::to_string(c.status)), std::string::npos) << end;
        // Whatever the game had started is released, once.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("] NetWork: release") != std::string::npos; }),
                  1);
        // The file the game could not read is gone, and the next start fetches it again.
        EXPECT_NE(err[0].find("; the file was removed and is fetched again at the next start"), std::string::npos) << err[0];
        EXPECT_FALSE(fs::exists(file));
        r = RunClient({"--root", root, "--quiet"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadFile(root + "/persistent/log.txt").find("[[[ERROR]]]"), std::string::npos) << "the next run is clean";
    }
}

}  // namespace

namespace {

std::string WithoutPort(const std::string& conf) {
    return std::regex_replace(conf, std::regex("listen 127\\.0\\.0\\.1:[0-9]+;"), "listen 127.0.0.1:<port>;");
}

TEST(RunnerRootNames, AnyCharacterInTheRootWorksAndLeavesTheServerConfigurationAlone) {
    TestSupport::TempDir plainBase;
    const std::string plain = plainBase.path() + "/root";
    ASSERT_EQ(RunClient({"--root", plain, "--quiet"}).status, 0);
    const std::string expected = WithoutPort(ReadFile(plain + "/cache/content-server/nginx.conf"));
    ASSERT_NE(expected.find("    root served;\n"), std::string::npos) << expected;
    for (const std::string ch : {"$", ";", "{", "}", "\"", "'", " ", "\n", "\\"}) {
        SCOPED_TRACE("character " + ch);
        TestSupport::TempDir base;
        // The characters also in the shapes nginx reads specially: a variable, a block, a comment.
        const std::string root = base.path() + "/a" + ch + "b $x {y}; #z";
        auto r = RunClient({"--root", root, "--quiet"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string conf = ReadFile(root + "/cache/content-server/nginx.conf");
        EXPECT_EQ(WithoutPort(conf), expected) << "the configuration holds nothing of the root's name";
        EXPECT_EQ(fs::read_symlink(root + "/cache/content-server/served"), fs::path(VANTOR_CONTENT_SERVER_DIR));
        EXPECT_NE(ReadFile(root + "/persistent/log.txt").find("Download all resources completed!"), std::string::npos)
            << "the server served the run's downloads";
    }
}

}  // namespace

namespace {

// Opens the write end of the FIFO the runner reads its console from, once the runner has opened
// the read end (bounded); -1 when it never did.
int OpenConsoleWriter(const std::string& fifo) {
    for (int i = 0; i < 3000; ++i) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

TEST(RunnerRootLock, ASecondRunOnTheRootIsRefusedAtOnceAndTheFirstKeepsItsLog) {
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    const std::string fifo = base.path() + "/console";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first run takes the lock, then waits for its console lines until the writer closes.
    auto first = RunnerProcess::StartClient({"--root", root, "--quiet", "--console", fifo});
    const int firstPid = first.pid;
    const int writer = OpenConsoleWriter(fifo);
    ASSERT_GE(writer, 0) << "the first run never opened its console";
    auto second = RunClient({"--root", root, "--quiet"});
    ::close(writer);
    auto r = RunnerProcess::Wait(first);
    EXPECT_EQ(second.status, 10);
    EXPECT_EQ(second.err, "vantor_client_run: the root folder " + root + " is in use by another run (process " +
                              std::to_string(firstPid) + ")\n");
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = ReadFile(root + "/persistent/log.txt");
    const auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("] [run] start "), 1u);
    EXPECT_EQ(count("] [run] end: "), 1u);
    EXPECT_NE(Lines(log).back().find("the game was running, exit status 0"), std::string::npos) << Lines(log).back();
    EXPECT_FALSE(fs::exists(root + "/.vantor_run.lock")) << "released at exit";

    // A lock file that no process holds (a run that was killed) does not stand in the way.
    std::ofstream(root + "/.vantor_run.lock") << "999999999\n";
    EXPECT_EQ(RunClient({"--root", root, "--quiet", "--frames", "5"}).status, 7);
}

}  // namespace

namespace {

// Waits (bounded) until `server` was asked for a path that starts with `prefix`; that path.
std::string AwaitRequest(const TestSupport::FaultServer& server, const std::string& prefix) {
    for (int i = 0; i < 3000; ++i) {
        for (const auto& path : server.Requests())
            if (path.rfind(prefix, 0) == 0) return path;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

struct Stopped {
    RunnerProcess::Result result;
    std::string log;
};

Stopped StopWithTerm(RunnerProcess::Running& running, const std::string& root) {
    ::kill(running.pid, SIGTERM);
    Stopped s{RunnerProcess::Wait(running), ReadFile(root + "/persistent/log.txt")};
    return s;
}

TEST(RunnerSignals, SigtermMidDownloadEndsAfterTheFrameWithItsEndLineAndTheNextRunIsClean) {
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    TestSupport::FaultServer server(VANTOR_CONTENT_SERVER_DIR);
    // Every resource reply but those of the pre-download (version and mapping) is held, so the
    // run waits inside the download.
    const auto isMapping = [](const std::string& path) {
        return path.find("/mapping.") != std::string::npos || (path.size() >= 13 && path.substr(path.size() - 13) == "/version.json");
    };
    for (const auto& e : fs::recursive_directory_iterator(std::string(VANTOR_CONTENT_SERVER_DIR) + "/resource")) {
        const std::string path = "/" + fs::relative(e.path(), VANTOR_CONTENT_SERVER_DIR).string();
        if (e.is_regular_file() && !isMapping(path)) server.Hold(path);
    }
    auto running = RunnerProcess::StartClient({"--root", root, "--quiet", "--offline", "--content-server", server.BaseUrl()});
    bool downloading = false;
    for (int i = 0; i < 3000 && !downloading; ++i) {
        for (const auto& path : server.Requests())
            downloading = downloading || (path.rfind("/resource/1.0.1/android/", 0) == 0 && !isMapping(path));
        if (!downloading) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(downloading) << "the download never started";
    Stopped s = StopWithTerm(running, root);
    EXPECT_EQ(s.result.status, 143) << s.result.err;
    EXPECT_NE(Lines(s.log).back().find("[run] end: "), std::string::npos);
    EXPECT_NE(Lines(s.log).back().find("frames run, stopped by signal 15, exit status 143"), std::string::npos)
        << Lines(s.log).back();
    // The pass's own end lines stay; one line says the download did not finish.
    const auto logLines = Lines(s.log);
    const auto stopped = RunnerProcess::Matches(
        logLines, "\\] \\[run\\] the download was stopped by signal 15: 0 files written, (\\d+) still missing; the next start fetches them$");
    ASSERT_EQ(stopped.size(), 1u) << s.log;
    EXPECT_GT(std::stoi(stopped[0][1]), 0);
    for (const auto& e : fs::recursive_directory_iterator(std::string(VANTOR_CONTENT_SERVER_DIR) + "/resource")) {
        const std::string path = "/" + fs::relative(e.path(), VANTOR_CONTENT_SERVER_DIR).string();
        if (e.is_regular_file() && !isMapping(path)) server.Release(path);
    }

    auto again = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(again.status, 0) << again.err;
    const std::string log = ReadFile(root + "/persistent/log.txt");
    EXPECT_EQ(log.find("[[[ERROR]]]"), std::string::npos) << "the next run is clean";
    EXPECT_NE(log.find("Download all resources completed!"), std::string::npos);
}

// A game in its frames, waiting for a login whose answer the login server holds: the frames
// would last for minutes.
struct WaitingGame {
    WaitingGame() : login(empty.path()) {
        asked = !AwaitRequest(login, "/hold").empty();
    }
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    TestSupport::TempDir empty;
    TestSupport::FaultServer login;
    RunnerProcess::Running running = Start(root, login);
    bool asked = false;

    static RunnerProcess::Running Start(const std::string& root, TestSupport::FaultServer& login) {
        fs::create_directories(root);
        login.Hold("/hold");
        TestSupport::DevServerProcess::WriteKeysFile(root + "/netcodec.json");
        return RunnerProcess::StartClient(
            {"--root", root, "--quiet", "--frames", "10000000", "--login-url", login.BaseUrl() + "/hold"});
    }
};

TEST(RunnerSignals, SigtermMidGameReleasesTheGameOnceWithItsEndLine) {
    WaitingGame game;
    ASSERT_TRUE(game.asked) << "the game never asked to log in";
    const std::string& root = game.root;
    Stopped s = StopWithTerm(game.running, root);
    game.login.Release("/hold");
    EXPECT_EQ(s.result.status, 143) << s.result.err;
    const auto lines = Lines(s.log);
    EXPECT_NE(lines.back().find("frames run, stopped by signal 15, exit status 143"), std::string::npos) << lines.back();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Lua: LuaMain.Release after ") != std::string::npos; }),
              1)
        << "the game released once";

    auto again = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadFile(root + "/persistent/log.txt").find("[[[ERROR]]]"), std::string::npos) << "the next run is clean";
}

TEST(RunnerSignals, ASecondSignalEndsTheRunAtOnce) {
    WaitingGame game;
    ASSERT_TRUE(game.asked) << "the game never asked to log in";
    const std::string& root = game.root;
    // Both arrive while the frame waits for the login's answer. Two kinds, as a second signal of
    // the kind still pending would merge with the first.
    ::kill(game.running.pid, SIGTERM);
    ::kill(game.running.pid, SIGINT);
    auto r = RunnerProcess::Wait(game.running);
    game.login.Release("/hold");
    // 128 + the signal handled second, whichever the system delivered first.
    EXPECT_TRUE(r.status == 130 || r.status == 143) << r.status;
    EXPECT_EQ(ReadFile(root + "/persistent/log.txt").find("[run] end: "), std::string::npos) << "no frame was finished";
    // What the run left behind does not stand in the way of the next one.
    auto again = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace

namespace {

TEST_F(RunnerFailure, ADamagedBundleOnDiskIsFetchedAgainAndTheRunIsClean) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& file);
        bool seenAtStart;  // at the resource check; else (under a stamp that fits) by the resource layer
    };
    const std::vector<Case> cases = {
        {"truncated", [](const std::string& f) { fs::resize_file(f, 10); }, true},
        {"emptied", [](const std::string& f) { Overwrite(f, ""); }, true},
        {"another size", [](const std::string& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }, true},
        {"same size, other bytes", [](const std::string& f) { Overwrite(f, std::string(fs::file_size(f), '\0')); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir base;
        const std::string root = CopyGoodRoot(base.path() + "/root");
        const std::string file = Find(root + "/persistent/resFolder/model", "hero.");
        const std::string good = ReadFile(file);
        c.damage(file);
        if (!c.seenAtStart) StampAsIs(root, file);
        auto r = RunClient({"--root", root, "--quiet"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string log = ReadFile(root + "/persistent/log.txt");
        if (!c.seenAtStart) {
            // The resource layer finds it when loading: logged with its path and removed, so the
            // next start's download brings it back.
            EXPECT_NE(log.find("[BundleResourceWrapper] the bundle file " + file + " is damaged"), std::string::npos) << log;
            EXPECT_FALSE(fs::exists(file));
            r = RunClient({"--root", root, "--quiet"});
            ASSERT_EQ(r.status, 0) << r.err;
            log = ReadFile(root + "/persistent/log.txt");
        } else {
            EXPECT_NE(log.find("[ResourceDownloader] " + file + " has "), std::string::npos) << log;
        }
        EXPECT_EQ(log.find("[[[ERROR]]]"), std::string::npos) << "a clean run: " << log;
        EXPECT_NE(log.find("Lua: LuaMain.Tick: model model/hero.ab has 6 bones"), std::string::npos) << "the model is back";
        EXPECT_EQ(ReadFile(file), good);
    }
}

}  // namespace

namespace {

TEST_F(RunnerFailure, EveryRunEndsWithASummaryOnStandardErrorUnlessQuiet) {
    struct Case {
        const char* what;
        // Prepares the root; the runner's arguments after --root.
        std::vector<std::string> (*prepare)(const std::string& root);
        int status;
        const char* end;         // the summary's end line, after "end: "
        const char* firstError;  // in the first error line; nullptr: no error entries
    };
    const std::vector<Case> cases = {
        {"clean run", [](const std::string&) { return std::vector<std::string>{}; }, 0,
         "the game was running, exit status 0", nullptr},
        {"failed login",
         [](const std::string& root) {
             TestSupport::DevServerProcess::WriteKeysFile(root + "/netcodec.json");
             // A port nothing listens on.
             return std::vector<std::string>{"--login-url", "http://127.0.0.1:1/login?u={0}"};
         },
         5, "the game was running, the login failed (CONNECT_LOGIN_SERVER_FAIL), exit status 5", nullptr},
        {"dead content server",
         [](const std::string&) { return std::vector<std::string>{"--content-server", "http://127.0.0.1:1"}; }, 1,
         "the launcher stopped behind its error box \"", "Retry to download config file http://127.0.0.1:1/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir base;
        const std::string root = CopyGoodRoot(base.path() + "/root");
        std::vector<std::string> args = {"--root", root};
        for (auto& a : c.prepare(root)) args.push_back(a);
        auto r = RunClient(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        auto err = Lines(r.err);
        ASSERT_GE(err.size(), 3u) << r.err;
        EXPECT_EQ(err[0].rfind(std::string("vantor_client_run: end: ") + c.end, 0), 0u) << err[0];
        EXPECT_EQ(err[0].substr(err[0].size() - 15), ", exit status " + std::to_string(c.status));
        // A box's own text may be in a language the reader does not read; the line says what it means.
        if (c.status == 1) {
            EXPECT_NE(err[0].find("\" (no content server answered with the files), the game never started"), std::string::npos)
                << err[0];
        }
        EXPECT_EQ(err.back(), "vantor_client_run: log: " + root + "/persistent/log.txt");
        // The count is the log's own, and at most three entries follow, one line each.
        const std::string log = ReadFile(root + "/persistent/log.txt");
        size_t inLog = 0;
        for (size_t at = log.find("[[[ERROR]]]"); at != std::string::npos; at = log.find("[[[ERROR]]]", at + 1)) ++inLog;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(err[1], m, std::regex("vantor_client_run: (\\d+) error entr(y|ies) in the log(, the first:)?")))
            << err[1];
        EXPECT_EQ(std::stoul(m[1]), inLog);
        if (!c.firstError) {
            EXPECT_EQ(inLog, 0u);
            EXPECT_EQ(err.size(), 3u) << r.err;
            continue;
        }
        ASSERT_EQ(err.size(), 3u + std::min<size_t>(inLog, 3)) << r.err;
        EXPECT_NE(err[2].find(c.firstError), std::string::npos) << err[2];
    }
}

TEST(RunnerNoLog, WithBothLogFilesUnusableOneLineSaysSoAndTheLogGoesToStandardOutput) {
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    // Folders that hold something can neither be replaced nor moved aside.
    fs::create_directories(root + "/persistent/log.txt/kept");
    fs::create_directories(root + "/persistent/log.backup.txt/kept");
    auto r = RunClient({"--root", root, "--quiet", "--offline"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vantor_client_run: no log can be written in " + root + "/persistent (" + root + "/persistent/log.txt and " +
                         root + "/persistent/log.backup.txt cannot be used); the log goes to standard output only\n");
    auto out = Lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(RunnerProcess::InOrder(out, {"[VantorLogger] Cannot move ", "== Main ==", "] [run] start ", "Enter state : 25"}), "")
        << "the whole log, from its first lines";
    EXPECT_NE(out.back().find("[run] end: "), std::string::npos) << out.back();
}

}  // namespace

namespace {

// Slow by nature: the warning is about 30 s of waiting.
TEST(RunnerTransfers, AServerThatNeverAnswersGivesTheWaitingWarningAfter30Seconds) {
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    TestSupport::TempDir empty;
    TestSupport::FaultServer server(empty.path());
    // Every ask for the configuration waits for the launcher's timeout, and is asked again.
    server.Hold("/product/p1/android/test1/config.json");
    auto running = RunnerProcess::StartClient({"--root", root, "--quiet", "--offline", "--content-server", server.BaseUrl()});
    const std::string warning = "vantor_client_run: web transfers have kept the launcher waiting for 30 s\n";
    bool warned = false;
    for (int i = 0; i < 900 && !warned; ++i) {
        warned = ReadFile(running.errPath).find(warning) != std::string::npos;
        if (!warned) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(running.pid, SIGTERM);
    auto r = RunnerProcess::Wait(running);
    server.Release("/product/p1/android/test1/config.json");
    ASSERT_TRUE(warned) << r.err;
    EXPECT_EQ(r.err, warning) << "once";
    EXPECT_EQ(r.status, 143);
    const std::string log = ReadFile(root + "/persistent/log.txt");
    EXPECT_NE(log.find("] [run] web transfers have kept the launcher waiting for 30 s\n"), std::string::npos);
    EXPECT_GE(server.RequestCount("/product/p1/android/test1/config.json"), 6) << "each timeout asks again";
}

}  // namespace

namespace {

// Files a write left half done: none may stay in a root after any run.
std::vector<std::string> TemporaryFiles(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().string());
    }
    return found;
}

// The disk fills during the run (through the writes of the log and of the whole-file replace):
// the log keeps whole lines only, the summary says how many lines it lost and why, and once
// there is room again the next run is clean.
TEST_F(RunnerFailure, AFullDiskNeverLosesLogLinesSilently) {
    TestSupport::TempDir base;
    const std::string root = CopyGoodRoot(base.path() + "/root");
    ::setenv("VANTOR_TEST_DISK_ROOM", "28000", 1);
    auto r = RunClient({"--root", root});
    ::unsetenv("VANTOR_TEST_DISK_ROOM");
    const std::string logPath = root + "/persistent/log.txt";
    EXPECT_EQ(r.status, 6) << r.err << "\nthe drop settings cannot be saved";
    const std::string lost = " log lines could not be written to " + logPath + " (no space left on device)";
    auto err = Lines(r.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err[0].rfind("vantor_client_run: end: ", 0), 0u) << err[0];
    EXPECT_NE(err[0].find(lost), std::string::npos) << err[0];
    // Standard output still has every line, the end line with the count.
    auto out = Lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find("] [run] end: "), std::string::npos) << out.back();
    EXPECT_NE(out.back().find(lost), std::string::npos) << out.back();
    const std::string log = ReadFile(logPath);
    ASSERT_FALSE(log.empty());
    EXPECT_LE(log.size(), 28000u);
    EXPECT_EQ(log.back(), '\n') << "the log ends with a whole line";
    for (const auto& line : Lines(log)) {
        EXPECT_EQ(line.find("[f=", 1), std::string::npos) << "a glued line: " << line;
    }
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});

    r = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(logPath).find("[[[ERROR]]]"), std::string::npos) << "the next run is clean";
    EXPECT_EQ(ReadFile(logPath).find("could not be written"), std::string::npos);
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});
}

// A disk that fills while the first start unpacks its files: the launcher stops behind the
// storage box at once (it does not sit with none), the end line says in English what the box
// means, and a start with room again unpacks and runs clean.
TEST(RunnerFullDisk, AFullDiskAtTheFirstStartEndsBehindTheStorageBox) {
    TestSupport::TempDir base;
    const std::string root = base.path() + "/root";
    ::setenv("VANTOR_TEST_DISK_ROOM", "20000", 1);
    auto r = RunClient({"--root", root, "--quiet"});
    ::unsetenv("VANTOR_TEST_DISK_ROOM");
    EXPECT_EQ(r.status, 1) << r.out;
    auto out = Lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    EXPECT_NE(out[0].find("the launcher stopped behind its error box \""), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("\" (the disk folder cannot take the files: not enough free space, or a file cannot be written; the log "
                          "names it), the game never started, "),
              std::string::npos)
        << out[0];
    EXPECT_LT(RunnerProcess::ReadFile(root + "/persistent/log.txt").size(), 20000u);
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});
    r = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadFile(root + "/persistent/log.txt").find("[[[ERROR]]]"), std::string::npos) << "the next run is clean";
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});
}

}  // namespace

namespace {

std::string DiskFolder(const std::string& root) { return root + "/persistent/resFolder"; }

// The saved mapping (its name comes from the install, not from its content) and the downloaded one.
std::string SavedMapping(const std::string& root) { return DiskFolder(root) + "/mapping.7dea"; }
std::string DownloadedMapping(const std::string& root) {
    for (const auto& e : fs::directory_iterator(DiskFolder(root))) {
        const std::string name = e.path().filename().string();
        if (name.rfind("mapping.", 0) == 0 && e.path().string() != SavedMapping(root)) return e.path().string();
    }
    return {};
}

std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([\[\]().$^*+?{}|\\])"), R"(\$&)"); }

std::string FolderInstead(const std::string& file, bool withContent) {
    fs::remove(file);
    fs::create_directories(withContent ? file + "/kept" : file);
    return file;
}

// Every kind of downloaded file damaged on disk as a user's disk would: the check at the start
// finds it (by its size, its name's digest, or what stands there), the file is fetched again in
// the same run, one line names it, and the next run is clean. What the run may not remove (a
// folder with content) ends it with status 3 and one line naming it, until it is taken away.
struct Case {
    const char* what;
    std::string (*damage)(const std::string& root);  // the damaged path
    const char* says;                                // the log line, after "] ", up to the path
    int status;
};

const std::vector<Case>& DamageCases() {
    static const std::vector<Case> cases = {
        {"binary.raw of zeros",
         [](const std::string& root) {
             const std::string f = Find(DiskFolder(root) + "/copersistence/general/binary", "binary.");
             Overwrite(f, std::string(fs::file_size(f), '\0'));
             return f;
         },
         "[ResourceDownloader] ", 0},
        {"Lua pack of garbage of its size",
         [](const std::string& root) {
             const std::string f = Find(DiskFolder(root) + "/copersistence", "lua.");
             Overwrite(f, Garbage(fs::file_size(f)));
             return f;
         },
         "[ResourceDownloader] ", 0},
        {"room tree of garbage of its size",
         [](const std::string& root) {
             const std::string f = Find(DiskFolder(root) + "/copersistence/general/aiconfig/room", "demo.");
             Overwrite(f, Garbage(fs::file_size(f)));
             return f;
         },
         "[ResourceDownloader] ", 0},
        {"one flipped byte in a bundle",
         [](const std::string& root) {
             const std::string f = Find(DiskFolder(root) + "/model", "hero.");
             std::string bytes = ReadFile(f);
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
             Overwrite(f, bytes);
             return f;
         },
         "[ResourceDownloader] ", 0},
        {"saved mapping of zeros",
         [](const std::string& root) {
             const std::string f = SavedMapping(root);
             Overwrite(f, std::string(fs::file_size(f), '\0'));
             return f;
         },
         "[LoadResourceUrlUtils] the saved mapping ", 0},
        {"saved mapping cut short",
         [](const std::string& root) {
             // Cut inside a row: a cut that ends on a row's end reads as a whole, shorter mapping.
             const std::string f = SavedMapping(root);
             const std::string bytes = ReadFile(f);
             size_t cut = bytes.size() / 2;
             if (bytes[cut - 1] == '\n') ++cut;
             fs::resize_file(f, cut);
             return f;
         },
         "[LoadResourceUrlUtils] the saved mapping ", 0},
        {"empty folder in place of a bundle",
         [](const std::string& root) { return FolderInstead(Find(DiskFolder(root) + "/model", "hero."), false); },
         "[ResourceDownloader] ", 0},
        {"empty folder in place of the saved mapping",
         [](const std::string& root) { return FolderInstead(SavedMapping(root), false); },
         "[LoadResourceUrlUtils] the saved mapping ", 0},
        {"empty folder in place of the downloaded mapping",
         [](const std::string& root) { return FolderInstead(DownloadedMapping(root), false); },
         "[PreDownloader] the mapping file ", 0},
        {"folder with content in place of a bundle",
         [](const std::string& root) { return FolderInstead(Find(DiskFolder(root) + "/model", "hero."), true); },
         "[[[ERROR]]][ResourceDownloader] ", 3},
        {"folder with content in place of the saved mapping",
         [](const std::string& root) { return FolderInstead(SavedMapping(root), true); },
         "[[[ERROR]]][LoadResourceUrlUtils] the saved mapping ", 3},
        {"folder with content in place of the downloaded mapping",
         [](const std::string& root) { return FolderInstead(DownloadedMapping(root), true); },
         "[[[ERROR]]][PreDownloader] the mapping file ", 3},
    };
    return cases;
}

// One test a kind of damage, each with its own runs, so that a slow build (the sanitizers) stays
// within a test's time limit.
class DamagedDownloads : public RunnerFailure, public ::testing::WithParamInterface<size_t> {};

TEST_P(DamagedDownloads, AreFoundAtTheStartAndFetchedAgain) {
    const Case& c = DamageCases()[GetParam()];
    SCOPED_TRACE(c.what);
    TestSupport::TempDir base;
    const std::string root = CopyGoodRoot(base.path() + "/root");
    const std::string file = c.damage(root);
    ASSERT_FALSE(file.empty());
    auto r = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string logPath = root + "/persistent/log.txt";
    auto log = Lines(ReadFile(logPath));
    const std::string line = Escaped(c.says) + Escaped(file) + "\\b";
    const auto named = RunnerProcess::Matches(log, line);
    EXPECT_EQ(named.size(), 1u) << "one line names " << file;
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("] [run] end: "), std::string::npos) << log.back();
    EXPECT_NE(log.back().find(", exit status " + std::to_string(c.status)), std::string::npos) << log.back();
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});
    if (c.status == 3) {
        auto err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind("vantor_client_run: the root cannot be used: ", 0), 0u) << err[0];
        EXPECT_NE(err[0].find(file), std::string::npos) << err[0];
        EXPECT_TRUE(fs::exists(file + "/kept")) << "what the user put there stays";
        fs::remove_all(file);
    } else {
        EXPECT_EQ(r.err, "");
    }
    r = RunClient({"--root", root, "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string again = ReadFile(logPath);
    EXPECT_EQ(again.find("[[[ERROR]]]"), std::string::npos) << "the next run is clean: " << again;
    const auto againLines = Lines(again);
    EXPECT_EQ(RunnerProcess::Matches(againLines, line).size(), 0u) << "nothing to say of it any more";
    EXPECT_EQ(TemporaryFiles(root), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedDownloads, ::testing::Range<size_t>(0, DamageCases().size()));

}  // namespace

namespace {

// A saved mapping the user may not read is no damage the run may mend by removing it: the run
// ends at once with status 3 and its end line, the line naming the file and the reason.
TEST_F(RunnerFailure, AnUnreadableSavedMappingEndsTheRunWithStatus3) {
    TestSupport::TempDir base;
    const std::string root = CopyGoodRoot(base.path() + "/root");
    const unsigned user = RunnerProcess::OtherUserId();
    for (const auto& e : fs::recursive_directory_iterator(root)) ASSERT_EQ(::lchown(e.path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(root.c_str(), user, user), 0);
    const std::string mapping = SavedMapping(root);
    ::chmod(mapping.c_str(), 0);
    auto r = RunClient({"--root", root, "--quiet"}, /*asOtherUser=*/true);
    if (r.status == 127) GTEST_SKIP() << "the unprivileged user cannot run the runner from this build folder";
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.err, "vantor_client_run: the root cannot be used: the saved mapping " + mapping + " cannot be read: Could not open file '" +
                         mapping + "': Permission denied\n");
    auto log = Lines(ReadFile(root + "/persistent/log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("] [run] end: 0 frames run, the root cannot be used: the saved mapping " + mapping), std::string::npos)
        << log.back();
    EXPECT_NE(log.back().find(", exit status 3"), std::string::npos) << log.back();
    EXPECT_TRUE(fs::exists(mapping)) << "left to its owner";
    ::chmod(mapping.c_str(), 0644);
}

}  // namespace
