// The runner's network road: the development server it starts, the demo's login, exchanges and
// logout, a login server that is not there, the bots, and the options that cannot go together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using RunnerProcess::InOrder;
using RunnerProcess::Lines;
using RunnerProcess::Masked;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;
using TestSupport::DevServerProcess;

// A development server started apart from the runner, its answers held back `delayMs`; its codec
// settings go to the run root, where --login-url looks for them.
std::unique_ptr<DevServerProcess> ServerApart(const std::string& root, int delayMs) {
    // The settings file has to be on disk before Start, because the server and the runner that is
    // later pointed at this root work from the same netcodec.json. The delay goes over the
    // server's command line as text, so 30 becomes "--answer-delay" "30".
    DevServerProcess::Options options;
    options.keysFile = root + "/netcodec.json";
    DevServerProcess::WriteKeysFile(options.keysFile);
    options.extraArgs = {"--answer-delay", std::to_string(delayMs)};
    auto server = std::make_unique<DevServerProcess>(options);
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one. A failed start is therefore recorded with the server's own
    // error, and the caller still receives the object.
    EXPECT_TRUE(server->Start()) << server->Error();
    return server;
}

// The server must already be started, since its port goes into the address. The {0} to {3} marks
// stay in the text for the client to fill in: a login by "u={0}&p={1}" shows in the log as
// "u=demo&p=desktop".
std::string LoginUrl(const DevServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
}

// The number after `key` in the first line holding `prefix`; -1 when there is none.
double NumberAfter(const std::vector<std::string>& log, const std::string& prefix, const std::string& key) {
    for (const auto& line : log) {
        if (line.find(prefix) == std::string::npos) continue;
        // The search for the key starts where the prefix starts, so a match in the frame and time
        // before it does not count, while a key that is part of the prefix does. With the prefix
        // "fells the hero from " and the key "from ", the number read is the one right behind the
        // prefix.
        const size_t at = line.find(key, line.find(prefix));
        // stod reads the leading number and ignores what follows it, so "12.5 HP" gives 12.5. Text
        // that is no number makes it throw, which gtest reports as a failure. A line with the
        // prefix but without the key does not end the search.
        if (at != std::string::npos) return std::stod(line.substr(at + key.size()));
    }
    return -1;
}

// The battle snapshot a server apart hands back is not waited for: it is taken in whichever frame
// it arrives, so its lines go to `unasked`, without their frames, and the rest is returned.
std::string WithoutUnasked(const std::string& log, std::vector<std::string>& unasked) {
    std::string kept;
    for (const auto& line : Lines(log)) {
        if (line.find("_HandlePacket : 20111") != std::string::npos) {
            // The first ']' closes the "[f=…, t=…]" stamp, and the 2 steps over it and the space
            // behind it. What is left is the packet's text alone, which can be compared between
            // runs that took the packet in different frames.
            unasked.push_back(line.substr(line.find(']') + 2));
        } else {
            // Each kept line gets its newline back, so the result is again one text that two runs
            // can compare whole, order included.
            kept += line + "\n";
        }
    }
    return kept;
}

// Cuts each settlement line at "[demo] settlement ", dropping the frame and time before it. Runs
// that reach the same figures at different moments, such as one that lost its connection on the
// way, then give equal lists.
std::vector<std::string> Settlements(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        if (const size_t at = line.find("[demo] settlement "); at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
}

TEST(RunnerNetworkTest, TheDemoLogsInExchangesItsRequestsLogsOutAndQuits) {
    TestSupport::TempDir root;
    // Without --login-url or --offline the runner brings up its own development server, and
    // without --seed the settlement lines expected below carry seed=1.
    auto r = RunClient({"--root", root.path(), "--quiet"});
    // ASSERT, because the log checks that follow would only add noise to a run that had already
    // failed.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(root.path() + "/persistent/log.txt");
    const auto log = Lines(text);
    // InOrder gives back an empty string when the texts turn up in this order; other lines may
    // stand between them, and an entry need only be a part of its line. Extra packets therefore
    // pass here, which is why the counts further down are checked as well.
    EXPECT_EQ(InOrder(log, {"Lua: NetDemo: login",
                            "SDK Login platform desktop",
                            "/login?u=demo&p=desktop&s=1&d=",
                            "===========>> SendProtoPacket : 1000",
                            "===========>> SendProtoPacket : 1001",
                            "===========>> SendProtoPacket : 1002",
                            "===========>> SendProtoPacket : 1003",
                            // The login's callback runs before the finish is logged.
                            "Lua: NetDemo: login result 0",
                            "Lua: NetDemo: role 10001",
                            "===========>> SendProtoBytes : 10103",
                            "Lua: WaitingHelper.ManualStart",
                            "NetWork: login finish code:SUCCESS",
                            "[run] login finished: SUCCESS",
                            "===========<< _HandlePacket : 20100",
                            "Lua: WaitingHelper.ManualEnd",
                            "Lua: NetDemo: stage info: stage 1",
                            // The hero falls once, and its revive saves the battle state; then
                            // the road asks for each room before it enters it, and reports each
                            // fought room's battle as the room ends, before its battle state is
                            // saved, whose copy the server hands back before the next room; then
                            // the settlement is told, a line per room.
                            "Lua: ReviveDemo: the hero falls",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: ReviveDemo: the hero is back with 600 HP",
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 9901 of stage 1, can enter: true",
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 103 of stage 1, can enter: true",
                            "Lua: [demo] entered room 103 of stage 1 with 600 HP",
                            "Lua: [demo] room 103 cleared after",
                            // Each drop picked up is claimed, and the server confirms it.
                            "Lua: [demo] picked up d1",
                            "===========>> SendProtoBytes : 10021",
                            "===========<< _HandlePacket : 20022",
                            "Lua: NetDemo: drop 103/d1 claimed: true",
                            "Lua: [demo] exit 2 taken at",
                            "Lua: NetDemo: battle report of room 103: pass true",
                            "===========>> SendProtoBytes : 10100",
                            "===========>> SendProtoPacket : 10109",
                            "===========<< _HandlePacket : 20114",
                            "Lua: NetDemo: battle result of room 103 taken, pass: true",
                            "===========<< _HandlePacket : 20111",
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 101 of stage 1, can enter: true",
                            "Lua: [demo] entered room 101 of stage 1 with ",
                            "Lua: [demo] room 101 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "Lua: NetDemo: battle report of room 101: pass true",
                            "===========>> SendProtoBytes : 10100",
                            "===========>> SendProtoPacket : 10109",
                            "===========<< _HandlePacket : 20114",
                            "Lua: NetDemo: battle result of room 101 taken, pass: true",
                            "===========<< _HandlePacket : 20111",
                            // The shop is no fight: it sends no battle report.
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 104 of stage 1, can enter: true",
                            "Lua: [demo] entered room 104 of stage 1 with ",
                            "Lua: [demo] room 104 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "===========>> SendProtoPacket : 10109",
                            "===========<< _HandlePacket : 20111",
                            "===========>> SendProtoBytes : 10101",
                            "Lua: NetDemo: room 102 of stage 1, can enter: true",
                            "Lua: [demo] battle save restored on entering room 102",
                            "Lua: [demo] entered room 102 of stage 1 with ",
                            "Lua: [demo] room 102 cleared after",
                            "Lua: [demo] exit 2 taken at",
                            "Lua: NetDemo: battle report of room 102: pass true",
                            "===========>> SendProtoBytes : 10100",
                            "===========>> SendProtoPacket : 10109",
                            "Lua: [demo] settlement room=103 seed=1 ",
                            "Lua: [demo] settlement room=101 seed=1 ",
                            "Lua: [demo] settlement room=104 seed=1 ",
                            "Lua: [demo] settlement room=102 seed=1 ",
                            // The logout waits for the last report's answer.
                            "Lua: NetDemo: battle result of room 102 taken, pass: true",
                            "Lua: NetDemo: logout",
                            "===========>> SendProtoPacket : 1006",
                            "NetWork: disconnect, userDisconnect == True",
                            "SDK Logout"}),
              "")
        << text;
    // The scripts quit before the frames ran out, and the end line says the game ran.
    const std::regex end("\\[f=(\\d+), t=[0-9.]+\\] \\[run\\] end: (\\d+) frames run, the game was running, exit status 0");
    // The match results hold iterators into log.back(), so the log must outlive them and stay
    // unchanged until m[2] has been read.
    std::smatch m;
    // regex_match has to cover the whole line, so anything logged after the end line, or added to
    // it, fails here. The second group is the number of frames run.
    ASSERT_TRUE(std::regex_match(log.back(), m, end)) << log.back();
    EXPECT_LT(std::stoi(m[2]), 9000) << "within the default budget";
    // Counts lines and not occurrences, so a line that holds the text twice counts once. The
    // parameter hides the outer `text`, and the lambda looks at the split log.
    auto count = [&log](const std::string& text) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("SendProtoPacket : 10109"), 6) << "the two revives (the first fall, the boss's) and each of the four rooms left";
    // Nothing goes out before the login's end but the login's own steps.
    const auto finished = std::find_if(log.begin(), log.end(),
                                       [](const std::string& l) { return l.find("NetWork: login finish") != std::string::npos; });
    std::vector<int> gameSends;
    for (auto it = log.begin(); it != finished; ++it) {
        if (it->find("===========>> SendProto") == std::string::npos) continue;
        // The id is the last word of the line: "SendProtoPacket : 1003" gives 1003. Matching on
        // "SendProto" above takes in both SendProtoPacket and SendProtoBytes, which end the same
        // way.
        const int id = std::stoi(it->substr(it->rfind(' ') + 1));
        // The login's own steps have the ids 1000 to 1003 and fall below this bound; the game's
        // requests, such as 10103 and 10101, lie above it.
        if (id >= 10000) gameSends.push_back(id);
    }
    EXPECT_EQ(gameSends, std::vector<int>{10103}) << "only the stage question, sent from the login's callback";
    EXPECT_EQ(count("SendProtoBytes : 10100"), 3) << "one battle report per fought room (103, 101, 102)";
    EXPECT_EQ(count("SendProtoBytes : 10021"), 8) << "the drop and the treasure box of rooms 103, 101, 104 and 102";
    // Set against the eight sends, this shows that each claim was also granted: one refusal would
    // leave eight sends but seven of these lines.
    EXPECT_EQ(count("claimed: true"), 8);
    // Neither the codec settings nor the host's account message reach the log.
    const auto keys = nlohmann::json::parse(ReadFile(root.path() + "/netcodec.json"));
    EXPECT_EQ(text.find(keys.at("defaultKey").get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find(keys.at("defaultIV").get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find("True,demo,"), std::string::npos);
    // The mask keeps just the bit that lets other users read the file; the owner's and the group's
    // bits are not looked at.
    EXPECT_EQ(fs::status(root.path() + "/netcodec.json").permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(RunnerNetworkTest, TheLargestSeedsPlayTheWholeRoad) {
    // The corridor's own stream is seeded from the run seed and its room: past 2,147,483 that
    // no longer fits 32 bits.
    for (const char* seed : {"2147484", "2147483647"}) {
        SCOPED_TRACE(seed);
        TestSupport::TempDir root;
        auto r = RunClient({"--root", root.path(), "--quiet", "--seed", seed});
        // EXPECT keeps the loop going, where an ASSERT would leave the test and skip the second
        // seed.
        EXPECT_EQ(r.status, 0) << r.err;
        const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
        // The corridor's line shows that its stream was used, and the last room's settlement that
        // the road was played to its end with the seed printed unchanged. The std::string is
        // needed because two character pointers cannot be added.
        EXPECT_EQ(InOrder(log, {"[demo] corridor 103: the spawn queue holds", std::string("[demo] settlement room=102 seed=") + seed,
                                "Lua: NetDemo: logout"}),
                  "");
        // A run can exit with status 0 and still have logged errors, so their absence is checked
        // apart from the status.
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.find("[[[ERROR]]]") != std::string::npos; }));
    }
}

TEST(RunnerNetworkTest, TwoOnlineRunsWithTheSameOptionsLogTheSame) {
    // Fresh roots, so both runs take the launcher's whole road too.
    TestSupport::TempDir root, other;
    ASSERT_EQ(RunClient({"--root", root.path(), "--quiet", "--seed", "4"}).status, 0);
    ASSERT_EQ(RunClient({"--root", other.path(), "--quiet", "--seed", "4"}).status, 0);
    const std::string first = ReadFile(root.path() + "/persistent/log.txt");
    const std::string second = ReadFile(other.path() + "/persistent/log.txt");
    // Two runs that both failed to log in could also have equal logs, so the comparison below says
    // something only once the login is known to have worked.
    ASSERT_NE(first.find("[run] login finished: SUCCESS"), std::string::npos);
    // Each log is masked with its own root, since the two temporary folders have different paths
    // and these would otherwise differ in lines that name them.
    EXPECT_EQ(Masked(first, root.path()), Masked(second, other.path()));
}

// Each run gets a server of its own, so the second does not meet anything the first left behind.
// The logs are compared first; then the first server's record of what it received is held against
// the figures in the client's log.
TEST(RunnerNetworkTest, AServerStartedApartThatAnswersIn30msIsSettledAndTwoRunsLogTheSame) {
    TestSupport::TempDir root, other;
    std::vector<std::string> logs;
    std::vector<std::vector<std::string>> unasked;
    // Keeps the first run's server alive past the loop, because its events are asked for
    // afterwards.
    std::unique_ptr<DevServerProcess> first;
    for (const TestSupport::TempDir* dir : {&root, &other}) {
        // The server has to come first in each round: it writes the codec settings into the root
        // that the run reads, and its port goes into the login address.
        auto server = ServerApart(dir->path(), 30);
        auto run = RunClient({"--root", dir->path(), "--quiet", "--seed", "5", "--login-url", LoginUrl(*server)});
        ASSERT_EQ(run.status, 0) << run.err;
        // Adds the run's empty list first, so that unasked.back() in the next statement refers to
        // this run's list and not to the one before.
        unasked.emplace_back();
        logs.push_back(WithoutUnasked(Masked(ReadFile(dir->path() + "/persistent/log.txt"), dir->path()), unasked.back()));
        // After the move `server` is empty and the end of the round destroys nothing. In the
        // second round `first` is already set, so that server is destroyed there.
        if (!first) first = std::move(server);
    }
    ASSERT_NE(logs[0].find("[run] login finished: SUCCESS"), std::string::npos);
    EXPECT_EQ(logs[0], logs[1]);
    // Six is also the number of 10109 sends that the first test counts: two revives and four rooms
    // left. Checking the size keeps two empty lists from passing as equal.
    EXPECT_EQ(unasked[0].size(), 6u);
    EXPECT_EQ(unasked[0], unasked[1]);

    // The server's record: no game request before the game was entered, and one battle report
    // per fought room, with that room's figures as the run's log tells them.
    const auto log = Lines(logs[0]);
    const auto events = first->Events();
    std::vector<nlohmann::json> frames;
    for (const auto& e : events) {
        // `value` with a default lets events without an "event" entry pass by instead of throwing.
        // The frames keep the order in which the server listed them.
        if (e.value("event", "") == "frame") frames.push_back(e);
    }
    const auto entered = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.value("id", 0) == 1003; });
    // Without this stop a missing 1003 would make `entered` the end of the list, and the next
    // check would run over the whole game.
    ASSERT_NE(entered, frames.end());
    EXPECT_TRUE(std::none_of(frames.begin(), entered, [](const auto& f) { return f.value("id", 0) >= 10000; }));
    std::vector<nlohmann::json> reports;
    for (const auto& f : frames) {
        // The message is copied out, so the reports no longer depend on `frames`.
        if (f.value("id", 0) == 10100) reports.push_back(f.at("message"));
    }
    // The shop (104) is no fight and sends none.
    const std::vector<int> fought{103, 101, 102};
    // ASSERT, because the loop uses one index for the reports, the rooms and the passive skills; a
    // surplus report would read past the end of the other two.
    ASSERT_EQ(reports.size(), fought.size());
    // Runs parallel to `fought`: no passive skills are reported for rooms 103 and 101, and three
    // for room 102. A report without the field reads as an empty list, which is what the first two
    // expect.
    const std::vector<std::vector<int>> passives{{}, {}, {3001, 3002, 3003}};
    for (size_t i = 0; i < reports.size(); ++i) {
        const auto& report = reports[i];
        const std::string room = std::to_string(fought[i]);
        SCOPED_TRACE(report.dump());
        // The defaults in these checks are values that fail them: a report without roomId reads as
        // 0 and one without pass as false, so a missing field does not slip through.
        EXPECT_EQ(report.value("roomId", 0), fought[i]);
        EXPECT_EQ(report.value("stageId", 0), 1);
        EXPECT_EQ(report.value("pass", false), true);
        // The figure comes as a string in the JSON and may be left out, which is read as 0; taking
        // it as a number directly would throw.
        const long long hurt = report.contains("hurtedHP") ? std::stoll(report["hurtedHP"].get<std::string>()) : 0;
        // The damage taken, to the nearest whole hit point, and in the boss room the hit points
        // its felling of the hero took (down to the last one), which no damage counts.
        const double felledFrom = fought[i] == 102 ? NumberAfter(log, "the boss's hit fells the hero from ", "from ") : 1;
        if (fought[i] == 102) {
            // Also catches the -1 that NumberAfter gives when the log has no such line, before it
            // can distort the sum.
            ASSERT_GT(felledFrom, 1);
        }
        // Adding 0.5 and taking the floor rounds to the nearest whole number. With damage=80.4 and
        // a hero felled from 240, the sum is 80.4 + 239 + 0.5 = 319.9, so 319 is expected; in a
        // room without the felling the same damage gives 80.
        EXPECT_EQ(hurt, static_cast<long long>(std::floor(NumberAfter(log, "[demo] settlement room=" + room, "damage=") +
                                                          felledFrom - 1 + 0.5)));
        const double hp = NumberAfter(log, "[demo] room " + room + " cleared after", "the hero has ");
        // The percentage is taken of 1200 hit points: 900 left gives 75, and 605 gives 50.4,
        // rounded to 50.
        EXPECT_EQ(report.value("hpPercent", 0), std::llround(hp / 1200 * 100));
        EXPECT_EQ(report.value("passiveSkills", std::vector<int>{}), passives[i]);
    }
}

TEST(RunnerNetworkTest, ALoginStepAnsweredWithinItsTimeOutLogsInOnTheSimulatedClockAndTwoRunsLogTheSame) {
    // The enter-game answer 3 s late: past the wait for a game answer, within the step's 5 s.
    TestSupport::TempDir root, other;
    std::vector<std::string> logs;
    // Both lists exist from the start, because they are picked by index below.
    std::vector<std::vector<std::string>> unasked(2);
    for (const TestSupport::TempDir* dir : {&root, &other}) {
        auto server = ServerApart(dir->path(), 0);
        // The delay is set on the running server before the client starts, so it already holds for
        // the first login. Answer 2005 alone is held back; the server itself was started with no
        // general delay.
        const auto delayed = server->Command("delay 2005 3000");
        // The result is tested before it is used, since it is empty when the server did not
        // answer. The message takes the same care before it dumps it.
        ASSERT_TRUE(delayed && delayed->value("event", "") == "ok") << (delayed ? delayed->dump() : "no answer");
        auto run = RunClient({"--root", dir->path(), "--quiet", "--seed", "3", "--login-url", LoginUrl(*server)});
        ASSERT_EQ(run.status, 0) << run.err;
        // The index is worked out before push_back runs, so logs.size() is still 0 in the first
        // run and 1 in the second, which gives each run its own list.
        logs.push_back(WithoutUnasked(Masked(ReadFile(dir->path() + "/persistent/log.txt"), dir->path()),
                                      unasked[logs.size()]));
    }
    EXPECT_EQ(unasked[0], unasked[1]);
    // The finish must stand after 2005, which shows that the login waited for the late answer and
    // did not go on with 2004 alone.
    EXPECT_EQ(InOrder(Lines(logs[0]), {"===========>> SendProtoPacket : 1003", "===========<< _HandlePacket : 2004",
                                       "===========<< _HandlePacket : 2005", "[run] login finished: SUCCESS",
                                       "Lua: [demo] settlement room=102 seed=3 ", "Lua: NetDemo: logout"}),
              "")
        << logs[0];
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(RunnerNetworkTest, AFaultPlanDropsTheConnectionThreeTimesAndTheRoadEndsAsItDoesWithout) {
    TestSupport::TempDir clean, faulty;
    const std::string plan = faulty.path() + "/faults.txt";
    {
        // The inner block closes the stream, so the plan is fully written before the runner opens
        // it. Its text also covers what a plan may contain: comment lines, comments behind a
        // command and blank lines.
        std::ofstream out(plan);
        out << "# three drops on the road\n"
               "fault 10101 3 drop   # room 101's request, in flight\n"
               "fault 10100 2 drop   # room 101's battle report, in flight\n"
               "\n"
               "fault 1004 15 drop   # a heartbeat in the battle room\n";
    }
    // The same seed without faults is the yardstick for the settlements at the end.
    ASSERT_EQ(RunClient({"--root", clean.path(), "--quiet", "--seed", "2"}).status, 0);
    auto r = RunClient({"--root", faulty.path(), "--quiet", "--seed", "2", "--net-faults", plan});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(faulty.path() + "/persistent/log.txt");
    const auto log = Lines(text);
    auto count = [&log](const std::string& t) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
    };
    // Three drops should give three reconnects, each reaching its goal at the first attempt. The
    // next two counts tie them to finished reconnects and to the faults the server reports.
    EXPECT_EQ(count("try reconnect(1)"), 3) << text;
    EXPECT_EQ(count("OnReconnectFinish() called, code = SUCCESS"), 3);
    EXPECT_EQ(count("[run] the server's fault plan: drop at request "), 3);
    // Each kept request in flight went out again once, and the server took it once.
    EXPECT_EQ(count("ReSendPacket : 10101"), 2) << "room 101's request, and room 104's sent while the link was down";
    EXPECT_EQ(count("ReSendPacket : 10100"), 1);
    // Five is one 10101 for each room asked for: 9901, 103, 101, 104 and 102. The third is
    // therefore room 101's, the one the plan drops. The first figure counts what the server took
    // and the second how many of those were new, so equal figures mean that nothing was taken
    // twice.
    EXPECT_EQ(count("[run] the server took the kept request 10101 5 times, 5 of them new"), 1);
    // One report for each of the three fought rooms, 103, 101 and 102; the second, which the plan
    // drops, is room 101's.
    EXPECT_EQ(count("[run] the server took the kept request 10100 3 times, 3 of them new"), 1);
    EXPECT_EQ(Settlements(log), Settlements(Lines(ReadFile(clean.path() + "/persistent/log.txt"))));
    // Two empty lists would also be equal, so the four rooms are counted as well.
    EXPECT_EQ(Settlements(log).size(), 4u);
}

// Each case plays a whole run against one fault plan and checks its exit status and the order of
// its log lines. A question is asked at most three times, so a plan that spoils fewer tries ends
// with status 0, and one that spoils all three ends with 9.
TEST(RunnerNetworkTest, EveryQuestionWhoseAnswerIsLostIsAskedAgainAndThenTheRunFailsNamingIt) {
    struct Case {
        const char* plan;
        int status;
        std::vector<std::string> lines;
    };
    // Shared beginning of the line that closes a failed run; each failing case adds the reason it
    // expects, so a run that fails for another cause does not pass.
    const std::string failed = "[run] the scripts ended the run as failed: NetDemo: ";
    // The number in a fault counts the arrivals of that request id, repeats included. "10103 1",
    // "2" and "3" are thus the first try and both repeats. A report can mix with another room's in
    // this count, because the game plays on while an answer is awaited.
    const Case cases[] = {
        {"fault 10103 1 lose\n", 0,
         {"SendProtoBytes : 10103", "NetDemo: no answer to request 10103 (the stage), asking again (try 2 of 3)",
          "SendProtoBytes : 10103", "_HandlePacket : 20100", "Lua: NetDemo: stage info: stage 1",
          "Lua: [demo] settlement room=102", "Lua: NetDemo: logout"}},
        {"fault 10103 1 lose\nfault 10103 2 lose\nfault 10103 3 lose\n", 9,
         {"asking again (try 2 of 3)", "asking again (try 3 of 3)",
          failed + "no answer to request 10103 (the stage) after 3 tries, the run ends"}},
        // The battle report's answer and receipt lost: asked again, taken once by the server.
        {"fault 10100 1 lose\n", 0,
         {"NetDemo: battle report of room 103", "SendProtoBytes : 10100",
          "NetDemo: no answer to request 10100 (the battle report of room 103), asking again (try 2 of 3)",
          "SendProtoBytes : 10100", "_HandlePacket : 20114", "NetDemo: battle result of room 103 taken",
          "[run] the server took the kept request 10100 4 times, 3 of them new", "exit status 0"}},
        // Room 103's report is the first, third and fourth 10100 (room 101's the second).
        {"fault 10100 1 lose\nfault 10100 3 lose\nfault 10100 4 lose\n", 9,
         {"asking again (try 2 of 3)", "asking again (try 3 of 3)",
          failed + "no answer to request 10100 (the battle report of room 103) after 3 tries, the run ends"}},
        // A purchase that drops the connection is not kept: asked again once the link is back.
        {"fault 10102 1 drop\n", 0,
         {"SendProtoBytes : 10102", "try reconnect(1)",
          "NetDemo: no answer to request 10102 (the purchase of g2), asking again (try 2 of 3)",
          "SendProtoBytes : 10102", "_HandlePacket : 20103", "Lua: [demo] bought good g2 (answer 20103, count 1)",
          "Lua: NetDemo: logout"}},
        {"fault 10102 1 drop\nfault 10102 2 lose\nfault 10102 3 lose\n", 9,
         {"asking again (try 3 of 3)", failed + "no answer to request 10102 (the purchase of g2) after 3 tries, the run ends"}},
        // The server ends the session: said so at once, not as a question left unanswered.
        {"fault 10101 3 logout\n", 9,
         {"SendProtoBytes : 10101", "NetWork: disconnect, userDisconnect == False",
          failed + "the session ended: the server logged the session out, the run ends"}},
        // The link breaks again while reconnecting; every reconnect answer lost, ten attempts.
        {"fault 10101 2 drop\nfault 1005 1 drop\n", 9,
         {"try reconnect(1)", "SendProtoPacket : 1005", "NetWork: disconnect, userDisconnect == False",
          failed + "the session ended: reconnecting failed (the attempts ran out, or the link broke again), the run ends"}},
        {"fault 10101 2 drop\nfault 1005 1 lose\nfault 1005 2 lose\nfault 1005 3 lose\nfault 1005 4 lose\n"
         "fault 1005 5 lose\nfault 1005 6 lose\nfault 1005 7 lose\nfault 1005 8 lose\nfault 1005 9 lose\n"
         "fault 1005 10 lose\n",
         9,
         {"try reconnect(10)", "OnReconnectFinish() called, code = EXCEED_MAX_TRY_TIMES",
          failed + "the session ended: reconnecting failed (the attempts ran out, or the link broke again), the run ends"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.plan);
        TestSupport::TempDir root;
        {
            // The stream is a temporary and closes at the end of the statement, so the plan is
            // complete on disk when the runner reads it.
            std::ofstream(root.path() + "/faults.txt") << tc.plan;
        }
        auto r = RunClient({"--root", root.path(), "--quiet", "--net-faults", root.path() + "/faults.txt"});
        // EXPECT, so that a failing case does not keep the remaining ones from running; the trace
        // above names the plan at fault.
        EXPECT_EQ(r.status, tc.status) << r.err;
        const std::string text = ReadFile(root.path() + "/persistent/log.txt");
        EXPECT_EQ(InOrder(Lines(text), tc.lines), "") << text;
    }
}

TEST(RunnerNetworkTest, AFaultPlanNeedsTheRunnersOwnServerAndCommandsItTakes) {
    TestSupport::TempDir root;
    // Two things are wrong here, a plan that does not exist and a login server given from outside.
    // The expected message shows that the file is looked at first.
    auto apart = RunClient({"--root", root.path(), "--net-faults", "x", "--login-url", "http://127.0.0.1:1/{0}"});
    EXPECT_EQ(apart.status, 2);
    // `at` throws when nothing was written to the error stream, where the index operator would
    // read past the end.
    EXPECT_EQ(Lines(apart.err).at(0),
              "vantor_client_run: --net-faults: the fault plan x does not exist");
    // Now the plan exists and its command is a valid one, so the clash with --login-url is what
    // remains to be told.
    std::ofstream(root.path() + "/plan.txt") << "fault 10101 1 drop\n";
    auto both = RunClient({"--root", root.path(), "--net-faults", root.path() + "/plan.txt", "--login-url", "http://127.0.0.1:1/{0}"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(Lines(both.err).at(0),
              "vantor_client_run: --net-faults needs the runner's own development server (neither --offline nor --login-url)");
    auto folder = RunClient({"--root", root.path(), "--net-faults", root.path()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(Lines(folder.err).at(0), "vantor_client_run: --net-faults: the fault plan " + root.path() + " is not a file");
    // Lines the server refuses: a bad option too, named by file, line and reason, before the game.
    const std::pair<const char*, const char*> refused[] = {
        {"fault 10101 1 drop\nfault 10101 0 drop\n", "line 2: request count is out of range"},
        {"# answers are held by their own ids\nhold 10101\n",
         "line 2: hold takes the id of an answer, and 10101 is a request, answered by 20101"},
    };
    for (const auto& [plan, reason] : refused) {
        // Opening the stream empties the file, so the second plan replaces the first.
        std::ofstream(root.path() + "/faults.txt") << plan;
        auto bad = RunClient({"--root", root.path(), "--quiet", "--net-faults", root.path() + "/faults.txt"});
        EXPECT_EQ(bad.status, 2);
        // The whole error output is compared, so a second message or a usage text after the reason
        // would fail.
        EXPECT_EQ(bad.err, "vantor_client_run: " + root.path() + "/faults.txt " + reason + "\n");
        // This holds because no earlier run in this root got as far as the game; a successful run
        // placed before it would leave a log behind.
        EXPECT_FALSE(fs::exists(root.path() + "/persistent/log.txt")) << "the game never started";
    }
}

TEST(RunnerNetworkTest, ALoginServerThatIsNotThereEndsWithStatusFive) {
    TestSupport::TempDir root;
    // Without the other server's codec settings, or with damaged ones, the run does not start:
    // checked with the folders, before the engine.
    const std::string codec = root.path() + "/netcodec.json";
    auto missing = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}"});
    EXPECT_EQ(missing.status, 3);
    // rfind with position 0 looks at the start of the text alone, so this asks whether the message
    // begins this way. The reason behind the prefix is left open.
    EXPECT_EQ(missing.err.rfind("vantor_client_run: the codec settings " + codec + " cannot be used: ", 0), 0u) << missing.err;
    EXPECT_EQ(Lines(missing.err).size(), 1u);
    // Cut off before the closing brace, so the file exists but is not valid JSON. It must fail in
    // the same way as the missing one.
    std::ofstream(codec) << "{\"defaultKey\": 12";
    auto damaged = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}"});
    EXPECT_EQ(damaged.status, 3);
    EXPECT_EQ(damaged.err.rfind("vantor_client_run: the codec settings " + codec + " cannot be used: ", 0), 0u) << damaged.err;
    // Has to stand before the last run of this test, which does start the engine and writes this
    // log.
    EXPECT_FALSE(std::filesystem::exists(root.path() + "/persistent/log.txt")) << "the engine never started";

    // Replaces the damaged settings with usable ones, so that the next run gets past the check and
    // fails at the connection instead.
    TestSupport::DevServerProcess::WriteKeysFile(root.path() + "/netcodec.json");
    // A port nothing listens on: bound, then closed again.
    auto r = RunClient({"--root", root.path(), "--quiet", "--login-url", "http://127.0.0.1:1/login?u={0}&p={1}"});
    // A separate status from the 3 above: here the run started and the login failed.
    EXPECT_EQ(r.status, 5) << r.err;
    const auto log = Lines(ReadFile(root.path() + "/persistent/log.txt"));
    EXPECT_EQ(InOrder(log, {"/login?u=demo&p=desktop", "Lua: NetDemo: login result 10",
                            "NetWork: login finish code:CONNECT_LOGIN_SERVER_FAIL",
                            "[run] login finished: CONNECT_LOGIN_SERVER_FAIL"}),
              "");
    // The scripts were still running at the end, so it is the failed login, and not a stopped
    // game, that makes the status 5.
    EXPECT_NE(log.back().find("the game was running, the login failed (CONNECT_LOGIN_SERVER_FAIL), exit status 5"), std::string::npos) << log.back();
}

TEST(RunnerNetworkTest, OfflineTheDemoStaysOffTheNetworkAndQuitsWhenItIsOver) {
    TestSupport::TempDir root;
    // --offline takes precedence over --login-url: the run ends with status 0, nothing is logged
    // of a login, and no codec settings are needed in the root.
    auto r = RunClient({"--root", root.path(), "--quiet", "--offline", "--login-url", "http://x/{0}"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = ReadFile(root.path() + "/persistent/log.txt");
    EXPECT_NE(log.find("Lua: NetDemo: offline"), std::string::npos);
    EXPECT_NE(log.find("Lua: [demo] settlement room=102 seed=1 "), std::string::npos);
    EXPECT_NE(log.find("NetWork: no default codec settings, the network stays off"), std::string::npos);
    EXPECT_EQ(log.find("SDK Login"), std::string::npos);
    // An offline run starts no server, and so no settings file appears in its root.
    EXPECT_FALSE(fs::exists(root.path() + "/netcodec.json"));
}

TEST(RunnerNetworkTest, BotsLogInAndSummariseAndNeedTheNetwork) {
    TestSupport::TempDir root;
    auto r = RunClient({"--root", root.path(), "--bots", "3", "--bot-seconds", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = Lines(r.out);
    // ASSERT, because the five lines are read by index below: the totals, the round trips, the
    // processor time, the echo and the comparison.
    ASSERT_EQ(out.size(), 5u) << r.out;
    EXPECT_EQ(out[0], "[bots] 3 bots for 2 s: connects 3, logins 3, reconnects 0, errors 0");
    std::smatch bots;
    // The two groups capture p50 and p99 for the comparison in the last line. "[1-9]\d*" demands
    // at least one timed round trip. The captures point into out[1], so `out` must stay unchanged
    // while they are in use.
    EXPECT_TRUE(std::regex_match(out[1], bots,
                                 std::regex("\\[bots\\] round trips 10103 -> 20100 \\(wall time from the write to "
                                            "the answer's arrival at the socket; 60 Hz frames, a question a second "
                                            "a bot\\): [1-9]\\d*, p50 ([0-9.]+) ms, p90 [0-9.]+ ms, p99 ([0-9.]+) ms, "
                                            "max [0-9.]+ ms")))
        << out[1];
    EXPECT_TRUE(std::regex_match(out[2], std::regex("\\[bots\\] cpu per connection: client [0-9.]+ ms/s, server [0-9.]+ ms/s")))
        << out[2];
    // Then the equal-work echo, its figures and the bots' set beside them.
    std::smatch echo;
    EXPECT_TRUE(std::regex_match(out[3], echo,
                                 std::regex("\\[bots\\] equal-work echo \\(3 connections of 3, .*\\): [1-9]\\d*, "
                                            "p50 ([0-9.]+) ms, p90 [0-9.]+ ms, p99 ([0-9.]+) ms; errors 0; cpu per "
                                            "connection: client [0-9.]+ ms/s, server [0-9.]+ ms/s")))
        << out[3];
    // A full match has three entries, the whole and two groups, while a failed one has none. The
    // check keeps a line that did not match, already reported above, from leading to a comparison
    // with empty figures.
    if (bots.size() == 3 && echo.size() == 3) {
        // The captured figures are put in as text, so the last line must repeat the digits of the
        // two lines before it; just the ratios in brackets are left open.
        EXPECT_TRUE(std::regex_match(out[4], std::regex("\\[bots\\] round trips beside the echo's: p50 " + bots.str(1) +
                                                        " ms against " + echo.str(1) + " ms \\([0-9.]+x\\), p99 " +
                                                        bots.str(2) + " ms against " + echo.str(2) + " ms \\([0-9.]+x\\)")))
            << out[4];
    }

    // Logins that fail are told by the step that failed them.
    DevServerProcess::WriteKeysFile(root.path() + "/netcodec.json");
    auto nowhere = RunClient({"--root", root.path(), "--bots", "2", "--bot-seconds", "1", "--login-url",
                              "http://127.0.0.1:1/login?u={0}&p={1}"});
    EXPECT_EQ(nowhere.status, 5);
    const auto failed = Lines(nowhere.out);
    // Two lines are needed for the indexes below. How many stand between them and the last one is
    // left open, which is why that one is taken with back().
    ASSERT_GE(failed.size(), 2u) << nowhere.out;
    // Each bot that cannot log in counts as one error, so two bots give two, and the next line
    // names the step that failed with the same number.
    EXPECT_EQ(failed[0], "[bots] 2 bots for 1 s: connects 0, logins 0, reconnects 0, errors 2");
    EXPECT_EQ(failed[1], "[bots] failed logins: CONNECT_LOGIN_SERVER_FAIL 2");
    EXPECT_EQ(Lines(nowhere.out).back(), "[bots] no equal-work echo: the bots timed no round trip");

    auto both = RunClient({"--root", root.path(), "--bots", "3", "--offline"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(Lines(both.err).at(0), "vantor_client_run: --bots cannot go with --offline: the bots need the network");
    // 0 lies just below the smallest number of bots allowed. The message repeats the refused value
    // in quotes, and the status is 2, as for the options that clash.
    auto zero = RunClient({"--root", root.path(), "--bots", "0"});
    EXPECT_EQ(zero.status, 2);
    EXPECT_EQ(Lines(zero.err).at(0), "vantor_client_run: --bots needs a whole number from 1 to 10000, not '0'");
}

}  // namespace
