// The sound test scene: its button column and what each click asks of the sound facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/GUI.h"

namespace {

using Platform::GUI;

class SoundSceneTest : public SceneFixture::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_EQ(VantorEngine::DevScenes::Build("sound"), "");
        Frames(1);
        sound().ClearCalls();
    }
    // The sound calls of one frame with a click at the button of that y.
    std::vector<std::string> Click(float y) {
        sound().ClearCalls();
        GUI::InjectClick({60, y + 50});
        Frames(1);
        std::vector<std::string> calls = sound().CallsStartingWith("LoadBank ");
        for (const auto& c : sound().CallsStartingWith("PostEvent ")) calls.push_back(c.substr(0, c.find(" object=")));
        return calls;
    }
};

TEST_F(SoundSceneTest, SixButtonsInOneColumn) {
    const auto& drawn = GUI::LastPass();
    const std::vector<std::pair<float, std::string>> expected = {
        {10, "LoadBank"}, {120, "PlayAudio"}, {240, "MuteAudio"}, {360, "UnMuteFadeInBGV"}, {480, "PauseGame"}, {600, "ResumeGame"}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].position, Platform::Rect(10, expected[i].first, 100, 100)) << i;
        EXPECT_EQ(drawn[i].text, expected[i].second);
    }
}

TEST_F(SoundSceneTest, EachButtonLogsItsLineThenCallsTheFacade) {
    struct Case {
        float y;
        std::string line;
        std::vector<std::string> calls;
    };
    // Played before any bank: the event is still posted.
    const std::vector<Case> cases = {
        {120, "Play Audio", {"PostEvent name=beats_0_2_125_16"}},
        {10, "Load SoundBank", {"LoadBank name=Common", "LoadBank name=Effect", "LoadBank name=Stage0"}},
        {10, "Load SoundBank", {"LoadBank name=Common", "LoadBank name=Effect", "LoadBank name=Stage0"}},
        {240, "Mute Audio", {"PostEvent name=BGVMute"}},
        {360, "UnMuteFadeInBGV Audio", {"PostEvent name=BGVUnMuteFadeIn"}},
        {480, "PauseGame", {"PostEvent name=PauseAllExceptUI"}},
        {600, "ResumeGame", {"PostEvent name=ResumeAllExceptUI"}},
    };
    for (const Case& c : cases) {
        log().Clear();
        std::vector<std::string> calls = Click(c.y);
        // The digest names of the mapping stand in for the logical ones.
        for (auto& call : calls) call = call.substr(0, call.find('.'));
        EXPECT_EQ(calls, c.calls) << c.line;
        const auto messages = log().Messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), c.line), 1) << c.line;
    }
    // Between two buttons, or left of the column, nothing is hit.
    sound().ClearCalls();
    GUI::InjectClick({60, 115});
    GUI::InjectClick({5, 150});
    Frames(1);
    EXPECT_TRUE(sound().CallsStartingWith("PostEvent ").empty());
    EXPECT_TRUE(sound().CallsStartingWith("LoadBank ").empty());
}

}  // namespace
