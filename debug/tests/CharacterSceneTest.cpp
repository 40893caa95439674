// The character test scene: what its driver sets up and spawns, how keys and its skill button
// drive the character, and what it releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneFixture.h"
#include "assets/ResourceManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "debug/scenes/CharacterFSMTest.h"
#include "encounters/TreeAgentManager.h"
#include "platform/Input.h"
#include "platform/animation/Animation.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxManager.h"

namespace {

using Client::Character::CharacterManager;
using Platform::Input;
using Platform::KeyCode;
using Platform::Quaternion;
using Platform::Vector3;

// Builds the "character" scene for each test, which then works through simulated input and whole
// frames. A failed ASSERT in SetUp makes googletest skip the test body, so the tests can use
// driver without a null check. driver is a plain pointer to an object that lives in the scene.
class CharacterSceneTest : public SceneFixture::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_EQ(VantorEngine::DevScenes::Build("character"), "");
        // The models arrive a few frames after the start.
        Frames(5);
        driver = CharacterFSMTest::Instance;
        ASSERT_NE(driver, nullptr);
    }
    Platform::Animation* HeroAnimation() const {
        // The model may not have arrived, or may have no game object yet. The result is null in
        // both cases, so a caller checks it before reading the clips.
        auto& model = driver->c->Model;
        return model && model->GameObject() ? model->GameObject()->GetComponentInChildren<Platform::Animation>() : nullptr;
    }
    bool Logged(const std::string& text) {
        // Looks for the text inside any message the log still holds. A test that means the lines
        // of its own step clears the log before that step.
        const auto m = log().Messages();
        return std::any_of(m.begin(), m.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    CharacterFSMTest* driver = nullptr;
};

TEST_F(CharacterSceneTest, StartSpawnsThePlayerAndTheMonsterAndPointsTheCameraAtThePlayer) {
    auto& c = *driver->c;
    EXPECT_EQ(c.GetActorPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(c.GetRotation().eulerAngles(), Vector3(0, 90, 0));
    EXPECT_TRUE(c.IsPlayer());
    EXPECT_EQ(CharacterManager::Instance().Role(), driver->c);
    EXPECT_EQ(driver->ControlIndex(), 0);
    // The demo player's level-1 stats.
    EXPECT_EQ(c.characterData.Hp->Value(), 1200);
    EXPECT_EQ(c.characterData.Hp->Max()->Value(), 1200);
    EXPECT_EQ(c.characterData.Mp->Value(), 150);
    EXPECT_EQ(c.characterData.Attack->Min()->Value(), 40);
    EXPECT_EQ(c.characterData.Attack->Max()->Value(), 60);
    // The first character of the start steps made way for it.
    EXPECT_EQ(CharacterManager::Instance().GetAllCharacters().Count(), 2);

    auto& c2 = *driver->c2;
    EXPECT_EQ(c2.GetActorPosition(), Vector3::zero());
    EXPECT_EQ(c2.GetCharacterType(), Client::Skill::CharacterType::Monster);
    EXPECT_EQ(c2.characterData.Hp->Value(), 10000);
    EXPECT_EQ(c2.characterData.Hp->Max()->Value(), 10000);
    // The current value and the maximum differ here, 20 of 100, and the label checked below must
    // show the current one.
    EXPECT_EQ(c2.characterData.Mp->Value(), 20);
    EXPECT_EQ(c2.characterData.Mp->Max()->Value(), 100);
    EXPECT_EQ(c2.characterData.Attack->Min()->Value(), 10);
    EXPECT_EQ(c2.characterData.Attack->Max()->Value(), 10);

    auto& rig = *VantorEngine::CameraManager::Instance().MainCamera;
    // The rig holds its target by interface, so the model pointer is converted to the same type
    // before the two are compared.
    EXPECT_EQ(rig.FollowTarget, std::static_pointer_cast<VantorEngine::ITransform>(c.Model));
    EXPECT_EQ(rig.FollowDistance, 15);
    EXPECT_EQ(rig.RelativeTargetRotation, Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(rig.IsFollow());

    EXPECT_EQ(driver->text->text(),
              "player 1 hp : 1200 mp : 150 attack min: 40 attack max: 60\n"
              "player 2 hp : 10000 mp : 20 attack min: 10 attack max: 10\n");
    EXPECT_TRUE(VantorEngine::ResourceManager::Instance().IsInited);
    EXPECT_TRUE(Client::GfxManager::Instance().EnableGfxCache);
    EXPECT_TRUE(Client::TreeAgentManager::Instance().Inited());
}

TEST_F(CharacterSceneTest, HeldKeysMoveTheDrivenCharacterAndNoKeyStopsIt) {
    auto& c = *driver->c;
    const Vector3 start = c.GetActorPosition();
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::A, true);
    Frames(10);
    // Measured from the start position, so the spawn point does not matter. Equal and opposite x
    // and z show that the two keys were added into one diagonal.
    const Vector3 moved = c.GetActorPosition() - start;
    EXPECT_TRUE(c.IsMove());
    EXPECT_GT(moved.x, 0.01f);
    EXPECT_NEAR(moved.z, -moved.x, 1e-4f) << "along (1, 0, -1) scaled to length 1";

    // Opposite keys: a move along the zero vector, not a stop.
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::S, true);
    Frames(1);
    // The frame before this lets the change of keys take effect. From here five more frames must
    // leave the position alone although the character still counts as moving.
    const Vector3 held = c.GetActorPosition();
    Frames(5);
    EXPECT_TRUE(c.IsMove());
    EXPECT_EQ(c.GetActorPosition(), held);

    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::S, false);
    Frames(1);
    EXPECT_FALSE(c.IsMove());
}

TEST_F(CharacterSceneTest, SkillKeysOfOneFrameRunJKZXInThatOrder) {
    auto& c = *driver->c;
    // With a single known skill in the list, J has something definite to cast.
    c.NormalSkillIDList = {1001};
    ASSERT_NE(HeroAnimation(), nullptr);
    log().Clear();
    // The four keys go down before the frame runs, so the order of their effects comes from the
    // driver and not from the order of these calls.
    for (KeyCode k : {KeyCode::J, KeyCode::K, KeyCode::Z, KeyCode::X}) Input::SetKey(k, true);
    Frames(1);
    EXPECT_TRUE(c.IsCastingSkill()) << "J cast the normal skill";
    EXPECT_TRUE(Logged("invalid index : 0")) << "K found no active skill";
    // X after Z: the clips run again.
    for (const auto& s : HeroAnimation()->states()) EXPECT_EQ(s->speed, 1) << s->name;
    // The keys come up for a frame, then Z goes down alone. Speed 0 shows that Z does stop the
    // clips, so the speed of 1 above can only mean that X ran after it.
    for (KeyCode k : {KeyCode::J, KeyCode::K, KeyCode::Z, KeyCode::X}) Input::SetKey(k, false);
    Frames(1);
    Input::SetKey(KeyCode::Z, true);
    Frames(1);
    for (const auto& s : HeroAnimation()->states()) EXPECT_EQ(s->speed, 0) << s->name;
}

TEST_F(CharacterSceneTest, TheButtonCastsTheTypedSkillOnlyWhenItCanAndHoldsItUp) {
    auto& c = *driver->c;
    auto press = [&](const std::string& typed) {
        // The point (100, 50) lies on the skill button. The mouse button stays down after this
        // step, because casting belongs to the press and holding up to the release, and the tests
        // look at the state between the two.
        driver->input->SetText(typed);
        Input::SetMousePosition({100, 50, 0});
        Input::SetMouseButton(0, true);
        Frames(1);
    };
    auto release = [&] {
        Input::SetMouseButton(0, false);
        Frames(1);
    };
    // Text that is not wholly a number is refused, as is one too large for a 32-bit integer:
    // 99999999999 is beyond 2147483647. These cases come first because IsSkillHoldUp must still be
    // false, and the release after "777" sets it.
    for (const char* refused : {"abc", "", "1001x", "99999999999"}) {
        press(refused);
        EXPECT_FALSE(c.IsCastingSkill()) << refused;
        release();
        EXPECT_FALSE(c.IsSkillHoldUp) << refused;
    }
    // A number that fails the cast check is not cast, but its release is still passed on.
    press("777");
    EXPECT_FALSE(c.IsCastingSkill());
    release();
    EXPECT_TRUE(c.IsSkillHoldUp);
    // Spaces around the number are accepted. The flag is still true from the release of "777", so
    // the false below shows that a new cast clears it.
    press(" 1001 ");
    EXPECT_TRUE(c.IsCastingSkill());
    EXPECT_FALSE(c.IsSkillHoldUp);
    release();
    EXPECT_TRUE(c.IsSkillHoldUp);
}

TEST_F(CharacterSceneTest, ControlCFollowsTheTwoCharactersAndAnyValueBecomesTheHostPlayer) {
    // The index picks the character the keys drive, while Role is the host player. Setting c2
    // changes both, from index 0 to 1.
    driver->SetControlC(driver->c2);
    EXPECT_EQ(driver->ControlIndex(), 1);
    EXPECT_EQ(driver->ControlC(), driver->c2);
    EXPECT_EQ(CharacterManager::Instance().Role(), driver->c2);
    auto other = CharacterManager::Instance().Spawn();
    // A character that is neither c nor c2 becomes the host player but leaves the index at 1. The
    // same holds for null, which leaves no host player while the keys go on driving c2.
    driver->SetControlC(other);
    EXPECT_EQ(driver->ControlIndex(), 1);
    EXPECT_EQ(CharacterManager::Instance().Role(), other);
    driver->SetControlC(nullptr);
    EXPECT_EQ(CharacterManager::Instance().Role(), nullptr);
    // The keys now drive c2.
    Input::SetKey(KeyCode::D, true);
    Frames(3);
    EXPECT_TRUE(driver->c2->IsMove());
    EXPECT_FALSE(driver->c->IsMove());
}

TEST_F(CharacterSceneTest, CreateMonsterAndCreatePlayerReplaceACharacterInItsPlace) {
    auto old = driver->c2;
    // Away from the origin, where c2 was spawned, so that a replacement put at the default place
    // would be noticed.
    old->SetPosition(Vector3(3, 0, 1));
    auto monster = driver->CreateMonster(old, 1, Client::Skill::CampType::Monster);
    ASSERT_NE(monster, old);
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_EQ(monster->GetActorPosition(), Vector3(3, 0, 1));
    // The old character is already disposed here, so disposal must leave its rotation readable.
    EXPECT_EQ(monster->GetRotation(), old->GetRotation());
    EXPECT_EQ(monster->GetCharacterType(), Client::Skill::CharacterType::Monster);
    EXPECT_EQ(monster->GetCampType(), Client::Skill::CampType::Monster);
    // A template of the Self camp is a player.
    auto ally = driver->CreateMonster(monster, 1, Client::Skill::CampType::Self);
    EXPECT_EQ(ally->GetCharacterType(), Client::Skill::CharacterType::Player);

    log().Clear();
    // With an unknown template the character passed in is handed back and stays alive. Disposing
    // of it before the template lookup would leave the caller with a dead character.
    EXPECT_EQ(driver->CreateMonster(ally, 424242, Client::Skill::CampType::Monster), ally);
    EXPECT_EQ(driver->CreatePlayer(ally, 424242, Client::Skill::CampType::Self), ally);
    EXPECT_FALSE(ally->IsDisposed());
    EXPECT_TRUE(Logged("424242")) << "missing templates are designer errors";
}

TEST_F(CharacterSceneTest, TheLabelFollowsTheAttributesAndWithoutItTheAfterFrameStepDoesNothing) {
    // The label is kept in a local because the driver's own reference is cleared below, and the
    // text has to be read after that.
    Platform::Text* label = driver->text.get();
    driver->c->ChangeHp(-200);
    Frames(1);
    // rfind with position 0 is a prefix test. 1200 - 200 = 1000 must show at the start of the
    // first line.
    EXPECT_EQ(label->text().rfind("player 1 hp : 1000 mp : 150", 0), 0u) << label->text();
    driver->text = nullptr;
    driver->c->ChangeHp(-200);
    Frames(1);
    // The hp is down to 800 by now, yet the label still says 1000: without its reference the
    // driver wrote nothing and did not fail.
    EXPECT_EQ(label->text().rfind("player 1 hp : 1000 mp : 150", 0), 0u) << label->text();
}

TEST_F(CharacterSceneTest, DestroyingTheDriverReleasesItsManagers) {
    driver->OnDrawGizmos();
    // The object is gone when this call returns, so driver must not be used from here on. The
    // checks below go through Instance and the managers.
    Platform::Object::DestroyImmediate(driver->gameObject());
    EXPECT_EQ(CharacterFSMTest::Instance, nullptr);
    EXPECT_FALSE(Client::TreeAgentManager::Instance().Inited());
    EXPECT_FALSE(VantorEngine::ResourceManager::Instance().IsInited);
    // The label's scene goes on without its driver; a click on the button finds nobody.
    Input::SetMousePosition({100, 50, 0});
    Input::SetMouseButton(0, true);
    // The frame delivers a press at the point where the button test clicks, and has to pass
    // without a driver to answer it.
    Frames(1);
}

}  // namespace
