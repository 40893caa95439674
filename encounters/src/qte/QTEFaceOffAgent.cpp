/*
 * Presenter for a face-off with one monster: it reports the monster's health losses to the scripts
 * and makes it cast its escape skill when the player loses. Binding subscribes to the character's
 * health event, and _watched remembers whose event that was, apart from target, so unsubscribing
 * still finds the right character.
 */
#include "app/lua/ScriptNames.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/EncountersMessages.h"
#include "encounters/qte/QTEAgent.h"
#include "engine/Console.h"
#include "staticdata/DataClasses.h"
#include "staticdata/ConfigManager.h"

namespace Client {

namespace {

// Add and Remove each build a handler here, so both must use the same agent and method for Remove
// to match what Add stored.
Platform::Event<float>::Handler HpHandler(QTEFaceOffAgent* agent) {
    return Platform::Event<float>::Handler::Bind(agent, &QTEFaceOffAgent::OnHpChanged);
}

}  // namespace

// The handler holds this presenter by address: it must leave the opponent with it.
QTEFaceOffAgent::~QTEFaceOffAgent() { OnUnBind(); }

void QTEFaceOffAgent::Init(int templateId) {
    id = templateId;
    showFunctionName = ScriptNames::ShowQTEFaceOff;
    hideFunctionName = ScriptNames::HideQTEFaceOff;
    faceOffData = StaticData::TemplateManager::Instance().GetTemplate<StaticData::QTEFaceOffTemplate>(templateId, false);
}

void QTEFaceOffAgent::Release() {
    OnUnBind();
    id = 0;
    target = 0;
    faceOffData = nullptr;
}

void QTEFaceOffAgent::OnBind() {
    // Drops any earlier subscription first, so binding twice does not report each loss twice.
    OnUnBind();
    auto character = TargetCharacter();
    if (!character) return;
    character->OnHpChanged.Add(HpHandler(this));
    _watched = character->ID;
}

void QTEFaceOffAgent::OnUnBind() {
    if (_watched == 0) return;
    // A destroyed character has dropped its handlers already.
    auto character = Character::CharacterManager::Instance().GetCharacter(_watched);
    if (character && !character->IsDisposed()) character->OnHpChanged.Remove(HpHandler(this));
    _watched = 0;
}

void QTEFaceOffAgent::OnHpChanged(float changeNum) {
    // Only losses are passed on, as positive amounts: a change of -12 is sent as 12, and healing
    // sends nothing.
    if (changeNum < 0) CallScript(ScriptNames::OnFaceOffMonsterHpChanged, -changeNum);
}

void QTEFaceOffAgent::OnResult(bool bWin) {
    if (bWin || !faceOffData) return;
    if (auto character = TargetCharacter()) character->CastSkill(faceOffData->escapeskillid, false);
}

bool QTEFaceOffAgent::CanFinish() {
    auto character = TargetCharacter();
    // True once the target is dead, gone or unbound. After a loss, the manager therefore keeps the
    // face-off open while the monster is still alive.
    return !character || character->IsDead();
}

void QTEFaceOffAgent::OnHide() { VantorEngine::Console::LogWarning(EncountersMessages::kQteFaceOffHide); }

}  // namespace Client
