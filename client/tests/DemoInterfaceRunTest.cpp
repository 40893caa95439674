// The demo's interface and scenery in one run of the runner: the HUD's hit points follow every hit
// the hero takes, the boss bar its boss's, the indicators point at the monsters that come from
// off screen, and the settlement screen tells who felled the hero and each room's counts, each
// logged once per change; every room's scenery comes with its light map and goes with it, its
// rhythm group keeps to the music's time and the beat indicator to the beat clock; the shop's
// portrait holds a render texture while its goods window is open. The presentation trace holds,
// frame by frame, what those lines tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

using RunnerProcess::InOrder;
using nlohmann::json;

class DemoInterfaceRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new TestSupport::TempDir;
        auto run = RunnerProcess::RunRoadWithTrace(root_->path());
        status_ = run.status;
        log_ = std::move(run.log);
        for (auto& line : run.frames) ui_[line["frame"].get<int>()] = std::move(line["ui"]);
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    static std::vector<std::smatch> Matches(const std::string& pattern) { return RunnerProcess::Matches(log_, pattern); }
    // The lines that follow `text`'s first line, up to the first line holding `until`.
    static std::vector<std::string> Between(const std::string& text, const std::string& until) {
        std::vector<std::string> out;
        bool in = false;
        for (const auto& l : log_) {
            if (!in) {
                in = l.find(text) != std::string::npos;
                continue;
            }
            if (l.find(until) != std::string::npos) break;
            out.push_back(l);
        }
        return out;
    }
    // The "[ui] " lines matching `pattern`, by frame: the last of each frame, as the frame's trace
    // line holds what the interface was left showing.
    static std::map<int, std::smatch> UiLines(const std::string& pattern) {
        std::map<int, std::smatch> out;
        for (const auto& m : Matches("^\\[f=(\\d+),.*\\[ui\\] " + pattern)) out[std::stoi(m[1])] = m;
        return out;
    }
    // The frames whose trace shows `of` changed from the frame before (from nothing published, for
    // the first).
    static std::vector<int> Changes(const std::function<json(const json&)>& of) {
        std::vector<int> out;
        json before = of(json::object());
        for (const auto& [frame, ui] : ui_) {
            json now = of(ui);
            if (now != before) out.push_back(frame);
            before = std::move(now);
        }
        return out;
    }
    static std::vector<int> Frames(const std::map<int, std::smatch>& lines) {
        std::vector<int> out;
        for (const auto& [frame, m] : lines) out.push_back(frame);
        return out;
    }
    // The entry's field, null while the entry or field is missing.
    static json Field(const json& ui, const char* entry, const char* field) {
        if (!ui.contains(entry) || !ui[entry].contains(field)) return nullptr;
        return ui[entry][field];
    }
    static TestSupport::TempDir* root_;
    static int status_;
    static std::vector<std::string> log_;
    static std::map<int, json> ui_;
};

TestSupport::TempDir* DemoInterfaceRunTest::root_ = nullptr;
int DemoInterfaceRunTest::status_ = -1;
std::vector<std::string> DemoInterfaceRunTest::log_;
std::map<int, json> DemoInterfaceRunTest::ui_;

// The icon list as the HUD's line shows it.
std::string IconText(const json& icons, bool marks) {
    if (icons.empty()) return "none";
    std::string out;
    for (const auto& icon : icons) {
        if (!out.empty()) out += ", ";
        out += icon["name"].get<std::string>() + " " + std::to_string(icon["id"].get<int>());
        if (marks && icon["new"].get<bool>()) out += " (new)";
    }
    return out;
}

// Each "[ui]" line of one kind says something else than the line of that kind before it.
TEST_F(DemoInterfaceRunTest, EveryInterfaceLineIsAChange) {
    ASSERT_EQ(status_, 0);
    std::map<std::string, std::string> last;
    const std::regex ui("\\[ui\\] ((?:hud \\w+|indicators|boss bar: boss \\d+ has)):? (.*)$");
    int seen = 0;
    for (const auto& l : log_) {
        std::smatch m;
        if (!std::regex_search(l, m, ui)) continue;
        ++seen;
        EXPECT_NE(last[m[1]], m[2].str()) << "logged without a change: " << l;
        last[m[1]] = m[2];
    }
    EXPECT_GT(seen, 0);
}

// The HUD's hit points by the end of the frame in which each room ends are what the room says the
// hero has: each hit the hero took has reached the HUD, and the boss room's hits show it going down.
TEST_F(DemoInterfaceRunTest, TheHudsHitPointsFollowTheHero) {
    ASSERT_EQ(status_, 0);
    const std::regex hud("^\\[f=(\\d+),.*\\[ui\\] hud hp: (\\S+)/(\\S+)$");
    const std::regex cleared("^\\[f=(\\d+),.*\\[demo\\] room (\\d+) cleared after \\d+ beats, the hero has (\\S+) HP$");
    std::vector<std::pair<int, std::string>> shown;
    std::vector<std::smatch> ends;
    for (const auto& l : log_) {
        std::smatch m;
        if (std::regex_search(l, m, hud)) shown.emplace_back(std::stoi(m[1]), m[2]);
        if (std::regex_search(l, m, cleared)) ends.push_back(m);
    }
    ASSERT_EQ(ends.size(), 4u);
    for (const auto& end : ends) {
        std::string value;
        for (const auto& [frame, hp] : shown)
            if (frame <= std::stoi(end[1])) value = hp;
        EXPECT_EQ(value, end[3].str()) << "the HUD in room " << end[2];
    }
    int drops = 0;
    float before = -1;
    for (const auto& l : Between("[demo] entered room 102 of stage 1", "[demo] room 102 cleared")) {
        std::smatch m;
        if (!std::regex_search(l, m, hud)) continue;
        const float hp = std::stof(m[2]);
        if (before >= 0 && hp < before) ++drops;
        before = hp;
    }
    EXPECT_GT(drops, 1) << "the boss's hits on the HUD";
}

// The trace's HUD changes in the frames of the HUD's lines and holds what they say: the hit points
// after each hit the hero takes, the icon list after each buff change (its "new" marks too), the
// fever, which the battle room fills and which then drains away.
TEST_F(DemoInterfaceRunTest, TheTracesHudIsWhatItsLinesSay) {
    ASSERT_EQ(status_, 0);
    ASSERT_FALSE(ui_.empty());
    const auto hp = UiLines("hud hp: (\\S+)/(\\S+)$");
    ASSERT_GT(hp.size(), 5u);
    EXPECT_EQ(Changes([](const json& ui) { return json::array({Field(ui, "hud", "hp"), Field(ui, "hud", "maxHp")}); }),
              Frames(hp));
    for (const auto& [frame, m] : hp) {
        EXPECT_EQ(Field(ui_[frame], "hud", "hp"), std::stod(m[2])) << m[0];
        EXPECT_EQ(Field(ui_[frame], "hud", "maxHp"), std::stod(m[3])) << m[0];
    }

    const auto icons = UiLines("hud icons: (.*)$");
    ASSERT_GT(icons.size(), 3u);
    EXPECT_EQ(Changes([](const json& ui) {
                  const json list = Field(ui, "hud", "icons");
                  return list.is_null() ? list : json(IconText(list, false));
              }),
              Frames(icons));
    for (const auto& [frame, m] : icons) EXPECT_EQ(IconText(Field(ui_[frame], "hud", "icons"), true), m[2]) << m[0];

    const auto fever = UiLines("hud fever: (on \\(level (\\d+)\\)|off)$");
    ASSERT_GE(fever.size(), 2u);
    // The first change is the HUD's start, fever off, which no line tells.
    auto changes = Changes([](const json& ui) { return Field(ui, "hud", "fever"); });
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(Field(ui_[changes.front()], "hud", "fever"), json({{"on", false}}));
    changes.erase(changes.begin());
    EXPECT_EQ(changes, Frames(fever));
    for (const auto& [frame, m] : fever) {
        const json want = m[3].matched ? json({{"on", true}, {"level", std::stoi(m[3])}}) : json({{"on", false}});
        EXPECT_EQ(Field(ui_[frame], "hud", "fever"), want) << m[0];
    }
    EXPECT_EQ(InOrder(log_, {"[demo] entered room 101", "[ui] hud fever: on (level 0)", "[ui] hud icons: fever 9001 (new)",
                             "[ui] hud fever: off", "[demo] entered room 104"}),
              "");
    EXPECT_EQ(Matches("\\[ui\\] hud fever: on").size(), Matches("\\[ui\\] hud fever: off").size());
}

// The trace's indicators, boss bar and settlement screen are what their lines say, frame by frame:
// a monster coming from off screen, the boss room's way out beyond the camera's view until the hero
// takes it, the bar's boss and hit points, who felled the hero and the road's counts.
TEST_F(DemoInterfaceRunTest, TheTracesIndicatorsBossBarAndSettlementAreWhatTheirLinesSay) {
    ASSERT_EQ(status_, 0);
    const auto indicators = UiLines("indicators: left ([a-z ]+), right ([a-z ]+), corner exits ([a-z ]+)$");
    EXPECT_EQ(Changes([](const json& ui) { return ui.contains("indicators") ? ui["indicators"] : json(); }),
              Frames(indicators));
    int monster = 0, exit = 0;
    for (const auto& [frame, m] : indicators) {
        const json& shown = ui_[frame]["indicators"];
        EXPECT_EQ(shown["left"], m[2].str()) << m[0];
        EXPECT_EQ(shown["right"], m[3].str()) << m[0];
        std::string corners;
        for (const auto& c : shown["corners"]) corners += (corners.empty() ? "" : " ") + c.get<std::string>();
        EXPECT_EQ(corners.empty() ? "none" : corners, m[4].str()) << m[0];
        monster += shown["left"] == "monster" || shown["right"] == "monster";
        exit += shown["right"] == "right exit";
    }
    EXPECT_GE(monster, 2);
    EXPECT_GE(exit, 1);
    const auto stands = Matches("^\\[f=(\\d+),.*\\[demo\\] exit 2 stands at x (\\S+);");
    const auto taken = Matches("^\\[f=(\\d+),.*\\[demo\\] exit 2 taken at x");
    ASSERT_EQ(stands.size(), 4u);
    ASSERT_EQ(taken.size(), 4u);
    const int from = std::stoi(stands.back()[1]), to = std::stoi(taken.back()[1]);
    for (int f = from; f < to; ++f) EXPECT_EQ(Field(ui_[f], "indicators", "right"), "right exit") << "frame " << f;
    EXPECT_EQ(Field(ui_[to], "indicators", "right"), "none");
    EXPECT_EQ(InOrder(log_, {"[demo] entered room 102", "[demo] exit 2 stands at",
                             "[ui] indicators: left none, right right exit, corner exits none", "[demo] exit 2 taken at",
                             "[ui] indicators: left none, right none, corner exits none", "[demo] settlement room="}),
              "");

    const auto bar = UiLines("boss bar: (show|hide) the bar of boss (\\d+) \\(template 1022\\)$");
    ASSERT_EQ(bar.size(), 2u);
    const int shownAt = bar.begin()->first, hiddenAt = bar.rbegin()->first;
    const std::string boss = bar.begin()->second[3];
    for (const auto& [frame, ui] : ui_) {
        const bool up = frame >= shownAt && frame < hiddenAt;
        EXPECT_EQ(Field(ui, "bossBar", "shown") == true, up) << "frame " << frame;
        if (up) { EXPECT_EQ(Field(ui, "bossBar", "bossId"), std::stoll(boss)) << "frame " << frame; }
    }
    const auto hp = UiLines("boss bar: boss " + boss + " has (\\d+)/(\\d+) HP$");
    ASSERT_GE(hp.size(), 3u);
    // The killing blow lands in the frame that hides the bar: the bar shows it before it goes, and
    // that frame's trace holds the hidden bar.
    EXPECT_EQ(hp.rbegin()->first, hiddenAt);
    EXPECT_EQ(hp.rbegin()->second[2], "0");
    for (const auto& [frame, m] : hp) {
        if (frame == hiddenAt) continue;
        EXPECT_EQ(Field(ui_[frame], "bossBar", "hp"), std::stoi(m[2])) << m[0];
        EXPECT_EQ(Field(ui_[frame], "bossBar", "maxHp"), std::stoi(m[3])) << m[0];
    }

    const auto felled = UiLines("settlement: the hero was felled by (an unknown killer|monster template (\\d+))$");
    ASSERT_EQ(felled.size(), 2u);
    int n = 0;
    for (const auto& [frame, m] : felled) {
        EXPECT_EQ(Field(ui_[frame], "settlement", "killer"), m[3].matched ? std::stoi(m[3]) : -1) << m[0];
        EXPECT_EQ(Field(ui_[frame], "settlement", "felled"), ++n) << m[0];
        EXPECT_EQ(Field(ui_[frame], "settlement", "shown"), false) << m[0];
    }
    const json& end = ui_.rbegin()->second["settlement"];
    EXPECT_EQ(end["shown"], true);
    EXPECT_EQ(end["killer"], 1022);
    EXPECT_EQ(end["felled"], 2);
    const auto rooms = Matches("\\[demo\\] settlement room=(\\d+) seed=1 beats=(\\d+) perfect=(\\d+) good=(\\d+) "
                               "miss=(\\d+) killed=(\\d+) ");
    ASSERT_EQ(rooms.size(), 4u);
    ASSERT_EQ(end["rooms"].size(), rooms.size());
    json total = {{"beats", 0}, {"perfect", 0}, {"killed", 0}};
    for (size_t i = 0; i < rooms.size(); ++i) {
        const json& room = end["rooms"][i];
        int k = 1;
        for (const char* field : {"id", "beats", "perfect", "good", "miss", "killed"})
            EXPECT_EQ(room[field], std::stoi(rooms[i][k++])) << rooms[i][0] << " " << field;
        for (const char* field : {"beats", "perfect", "killed"}) total[field] = total[field].get<int>() + room[field].get<int>();
    }
    EXPECT_EQ(end["total"], total);
}

// The tutorial's views come with hints, each up for two seconds or until the next; the shop asks
// before the purchase and its box stays up until its button is pressed, which buys the good.
TEST_F(DemoInterfaceRunTest, TheHintsAndTheShopsQuestionStayUpTheirTimeInTheTrace) {
    ASSERT_EQ(status_, 0);
    const auto hints = UiLines("hint( gone)?: (.*)$");
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(Changes([](const json& ui) { return ui.contains("hint") ? ui["hint"] : json(); }).size(), 4u)
        << "published once at the start, then at each line";
    std::string up;
    for (const auto& [frame, m] : hints) {
        const json want = m[2].matched ? json({{"shown", false}}) : json({{"shown", true}, {"text", m[3].str()}});
        EXPECT_EQ(ui_[frame]["hint"], want) << m[0];
        if (m[2].matched) { EXPECT_EQ(m[3].str(), up); }
        up = m[3];
    }
    EXPECT_EQ(InOrder(log_, {"TeachManager: ShowMetronomeView", "[ui] hint: Hit on the beat: two Perfect hits to go on",
                             "TeachManager: ShowSkillView", "[ui] hint: Cast your profession skill",
                             "[ui] hint gone: Cast your profession skill", "[demo] entered room 101"}),
              "");
    const auto shown = Matches("^\\[f=(\\d+), t=(\\S+)\\].*\\[ui\\] hint: Cast your profession skill$");
    const auto gone = Matches("^\\[f=(\\d+), t=(\\S+)\\].*\\[ui\\] hint gone: ");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_NEAR(std::stod(gone[0][2]) - std::stod(shown[0][2]), 2.0, 1.5 / 60);

    const auto box = UiLines("message box: (Buy (g\\d) for (\\d+) HP\\?) \\[Buy / Cancel\\]$");
    const auto pressed = UiLines("message box: Buy pressed$");
    ASSERT_EQ(box.size(), 1u);
    ASSERT_EQ(pressed.size(), 1u);
    const auto& question = box.begin()->second;
    const int from = box.begin()->first, to = pressed.begin()->first;
    EXPECT_GE(to - from, 30) << "up for half a second";
    const json up2 = {{"shown", true}, {"text", question[2].str()}, {"buttons", {"Buy", "Cancel"}}};
    for (const auto& [frame, ui] : ui_)
        EXPECT_EQ(Field(ui, "messageBox", "shown") == true, frame >= from && frame < to) << "frame " << frame;
    EXPECT_EQ(ui_[from]["messageBox"], up2);
    EXPECT_EQ(InOrder(log_, {"[demo] entered room 104", "[demo] the hero stands at good " + question[3].str(),
                             "[ui] message box: " + question[2].str(), "[ui] message box: Buy pressed",
                             "[demo] buying good " + question[3].str() + " (10102)",
                             "[demo] bought good " + question[3].str() + " (answer 20103, count 1) for " + question[4].str() + " HP"}),
              "");
}

// The message box slides in with its icon filling once its question is asked, and out, its icon
// turned to the pressed one, once its button is pressed; the settlement screen slides in after
// its totals, its bar tinted by the road's Perfect share, counts the road's beats and slides out
// before the logout.
TEST_F(DemoInterfaceRunTest, TheMessageBoxAndTheSettlementScreenComeInAndGoOutWithTheirTweens) {
    ASSERT_EQ(status_, 0);
    EXPECT_EQ(InOrder(log_, {"[ui] message box: Buy g", "[ui] message box comes in from y -360",
                             "[ui] message box is in: panel at y 0, icon ui/icons.ab/star (shown), filled 1.00",
                             "[ui] message box: Buy pressed", "[ui] message box goes out: icon heart (shown)",
                             "[ui] message box is out: panel at y -360, icon heart (shown)"}),
              "");
    const auto total = Matches("\\[ui\\] settlement screen: 4 rooms, (\\d+) beats, (\\d+) perfect");
    ASSERT_EQ(total.size(), 1u);
    const std::string beats = total[0][1].str();
    // The bar's tint lies between the missed grey and the Perfect gold by the road's Perfect share.
    const auto tint = Matches("\\[ui\\] settlement screen bar tinted RGBA\\(([0-9.]+), ([0-9.]+), ([0-9.]+), ([0-9.]+)\\) "
                              "for (\\d+) Perfect of (\\d+) beats$");
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ(tint[0][5].str(), total[0][2].str());
    EXPECT_EQ(tint[0][6].str(), beats);
    const double share = std::stod(total[0][2]) / std::stod(beats);
    ASSERT_GT(share, 0.0);
    ASSERT_LT(share, 1.0);
    const double grey[] = {0.5, 0.5, 0.5, 1}, gold[] = {1, 0.8, 0.2, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::stod(tint[0][i + 1]), grey[i] + (gold[i] - grey[i]) * share, 0.0006) << i;
    EXPECT_EQ(InOrder(log_, {"[ui] settlement screen: 4 rooms", "[ui] settlement screen backdrop: icons, 128x64, shown",
                             "[ui] settlement screen bar tinted ",
                             "[ui] settlement screen fits the safe area: anchors (0.00, 0.00) to (1.00, 1.00)",
                             "[ui] settlement screen comes in from y 900",
                             "[ui] settlement screen is in: panel at y 0, counting " + beats + " beats",
                             "[ui] settlement screen counted " + beats + " beats, bar filled 1.00, tick shown; it goes out",
                             "[ui] settlement screen is out: panel at y 900", "NetDemo: logout"}),
              "");
    for (const char* once : {"settlement screen comes in", "settlement screen is out", "message box comes in", "message box is out"})
        EXPECT_EQ(Matches(std::string("\\[ui\\] ") + once).size(), 1u) << once;
}

// The bar shows once, goes down with the hero's hits and hides once the boss is dead.
TEST_F(DemoInterfaceRunTest, TheBossBarShowsItsBossGoingDownAndHidesOnce) {
    ASSERT_EQ(status_, 0);
    const auto shown = Matches("\\[ui\\] boss bar: show the bar of boss (\\d+) \\(template 1022\\)$");
    const auto hidden = Matches("\\[ui\\] boss bar: hide the bar of boss (\\d+) \\(template 1022\\)$");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(shown[0][1], hidden[0][1]);
    const auto hp = Matches("\\[ui\\] boss bar: boss " + shown[0][1].str() + " has (\\d+)/1500 HP$");
    ASSERT_GE(hp.size(), 3u);
    EXPECT_EQ(hp.front()[1], "1500");
    for (size_t i = 1; i < hp.size(); ++i) EXPECT_LT(std::stoi(hp[i][1]), std::stoi(hp[i - 1][1]));
    EXPECT_EQ(InOrder(log_, {"[ui] boss bar: show the bar", "[ui] boss debut: the debut of boss template 1022",
                             "[ui] boss bar: hide the bar", "[demo] room 102 cleared"}),
              "");
}

// A monster coming from off screen is pointed at in the fight rooms, and the indicators clear
// when the hero leaves a room.
TEST_F(DemoInterfaceRunTest, TheIndicatorsPointAtMonstersOffScreenAndClearOnLeaving) {
    ASSERT_EQ(status_, 0);
    const auto monster = Matches("\\[ui\\] indicators: left (\\w+), right (\\w+)");
    int pointed = 0;
    for (const auto& m : monster) pointed += m[1] == "monster" || m[2] == "monster" ? 1 : 0;
    EXPECT_GE(pointed, 2) << "the corridor's and the battle room's runners";
    const auto corridor = Between("[demo] entered room 103 of stage 1", "[demo] room 103 cleared");
    bool inCorridor = false;
    for (const auto& l : corridor) inCorridor |= l.find("[ui] indicators: left monster") != std::string::npos ||
                                                 l.find(", right monster") != std::string::npos;
    EXPECT_TRUE(inCorridor);
    EXPECT_EQ(InOrder(log_, {"[ui] indicators: left monster", "[demo] exit 2 taken at",
                             "[ui] indicators: left none, right none, corner exits none"}),
              "");
}

// The hero's fall at the start has no killer; the boss fells it once in its room, and the screen
// names the boss's template. The screen's counts are the rooms' own settlement.
TEST_F(DemoInterfaceRunTest, TheSettlementScreenTellsTheKillerAndTheRoomsCounts) {
    ASSERT_EQ(status_, 0);
    EXPECT_EQ(InOrder(log_, {"CharacterDemo: hero stands at x", "[ui] settlement: the hero was felled by an unknown killer",
                             "ReviveDemo: the hero is back", "[ui] boss bar: show the bar",
                             "the boss's hit fells the hero",
                             "[ui] settlement: the hero was felled by monster template 1022",
                             "the hero is back with", "[demo] the boss fell on beat"}),
              "");
    EXPECT_EQ(Matches("\\[ui\\] settlement: the hero was felled").size(), 2u);
    const auto lines = Matches("\\[demo\\] settlement room=(\\d+) seed=1 beats=(\\d+) perfect=(\\d+) good=(\\d+) "
                               "miss=(\\d+) killed=(\\d+) ");
    const auto screen = Matches("\\[ui\\] settlement screen: room (\\d+): (\\d+) beats, (\\d+) perfect, (\\d+) good, "
                                "(\\d+) missed, (\\d+) killed$");
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(screen.size(), lines.size());
    int beats = 0, perfect = 0, killed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(screen[i][k], lines[i][k]) << screen[i][0];
        beats += std::stoi(lines[i][2]);
        perfect += std::stoi(lines[i][3]);
        killed += std::stoi(lines[i][6]);
    }
    EXPECT_GT(killed, 0);
    const auto total = Matches("\\[ui\\] settlement screen: 4 rooms, (\\d+) beats, (\\d+) perfect, (\\d+) killed, "
                               "felled 2 times, last by template 1022$");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(std::stoi(total[0][1]), beats);
    EXPECT_EQ(std::stoi(total[0][2]), perfect);
    EXPECT_EQ(std::stoi(total[0][3]), killed);
}

// Each room of the road is entered with its light map loaded and its module placed, and leaves
// with the light map released; the rhythm group and the banner's wave stand at the music's time
// (both loop every 2 s) and the first pointer at the end of the room's range on each beat; each
// beat's tint is its judgement's.
TEST_F(DemoInterfaceRunTest, EveryRoomsSceneryKeepsToTheMusicAndComesAndGoesWithTheRoom) {
    ASSERT_EQ(status_, 0);
    const std::map<int, float> ranges = {{9901, 2}, {103, 3}, {101, 3}, {104, 2}, {102, 4}};
    std::vector<std::string> order;
    for (const auto& [room, range] : ranges) {
        const std::string r = "[scene] room " + std::to_string(room);
        EXPECT_EQ(InOrder(log_, {r + ": light map of scene 1 loaded", r + ": module demo_module placed, static nodes batched, 3 rhythm parts",
                                 r + ": banner wave played from ", r + " beat 1: ", r + ": light map released (loaded: false)"}),
                  "");
        const auto beats = Matches("\\[scene\\] room " + std::to_string(room) +
                                   " beat (\\d+): music (\\S+) s, sparks (\\S+) s, pointer at (\\S+), tinted (\\w+), "
                                   "banner waves at (\\S+) s, flapped yes$");
        ASSERT_GE(beats.size(), 3u) << room;
        for (size_t i = 0; i < beats.size(); ++i) {
            EXPECT_EQ(std::stoul(beats[i][1]), i + 1) << beats[i][0];
            const float music = std::stof(beats[i][2]);
            // On the loop's seam, 2 s and 0 s are one time.
            const float off = std::fabs(std::stof(beats[i][3]) - std::fmod(music, 2.0f));
            EXPECT_LT(std::min(off, 2.0f - off), 0.02f) << beats[i][0];
            if (i > 0) { EXPECT_NEAR(music - std::stof(beats[i - 1][2]), 0.5f, 0.02f) << beats[i][0]; }
            // The banner waves with the music (its clip advances with the frame, after the scripts).
            const float wave = std::fabs(std::stof(beats[i][6]) - std::fmod(music, 2.0f));
            EXPECT_LT(std::min(wave, 2.0f - wave), 0.03f) << beats[i][0];
            const float pointer = std::stof(beats[i][4]);
            EXPECT_GT(pointer, range * 0.9f) << beats[i][0];
            EXPECT_LE(pointer, range) << beats[i][0];
        }
    }
    // The rooms follow each other: one room's scenery is gone before the next one's comes.
    EXPECT_EQ(InOrder(log_, {"room 9901: light map released", "room 103: light map of scene 1 loaded",
                             "room 103: light map released", "room 101: light map of scene 1 loaded",
                             "room 101: light map released", "room 104: light map of scene 1 loaded",
                             "room 104: light map released", "room 102: light map of scene 1 loaded",
                             "room 102: light map released", "[demo] settlement room=103"}),
              "");
    // The tutorial judges its own beats: each one's tint follows its judgement.
    const auto judged = Matches("TeachDemo: beat (\\d+) judged (\\w+)$");
    ASSERT_FALSE(judged.empty());
    for (const auto& j : judged) {
        const std::string tint = j[2] == "Perfect" ? "gold" : j[2].str().rfind("Good", 0) == 0 ? "white" : "grey";
        EXPECT_EQ(Matches("\\[scene\\] room 9901 beat " + j[1].str() + ": .* tinted " + tint + ", ").size(), 1u) << j[0];
    }
}

// The shopkeeper's portrait is rendered into a texture while the goods window is open, and the
// texture and its camera go back once the window has closed.
TEST_F(DemoInterfaceRunTest, TheShopsPortraitHoldsARenderTextureWhileTheGoodsWindowIsOpen) {
    ASSERT_EQ(status_, 0);
    EXPECT_EQ(Matches("\\[ui\\] shop portrait: ").size(), 2u);
    EXPECT_EQ(InOrder(log_, {"[demo] entered room 104", "[demo] goods list cell 0 bound to",
                             "[ui] shop portrait: NPC 10401 on a 256x256 render texture through camera RTCamera",
                             "[demo] goods list open tween starts", "[demo] goods list close tween ends",
                             "[ui] shop portrait: NPC 10401's camera and render texture given back",
                             "[scene] room 104: light map released"}),
              "");
}

}  // namespace
