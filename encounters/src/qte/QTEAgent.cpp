/*
 * Base presenter of a QTE: it ties a template id and a target character to named functions in the
 * Lua QTE module. Bind, UnBind, Show and Hide do the common work and call hooks such as OnBind and
 * OnShow for derived behaviour. The target is stored as an id and looked up on each use, so a
 * presenter never keeps a character alive.
 */
#include "encounters/qte/QTEAgent.h"

#include <exception>
#include <map>

#include "app/lua/ScriptCall.h"
#include "app/lua/ScriptNames.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/EncountersMessages.h"
#include "engine/Console.h"

namespace Client {

namespace {

// One call per function name, shared by every presenter: each keeps the module once found and
// its function once found.
ScriptCall& UiCall(const std::string& function) {
    static std::map<std::string, ScriptCall> calls;
    auto it = calls.find(function);
    if (it == calls.end()) it = calls.emplace(function, ScriptCall(ScriptNames::QTEManager, function)).first;
    // Elements of a std::map do not move when others are added, so this reference stays valid if a
    // script call leads to another UiCall.
    return it->second;
}

template <class... A>
void Invoke(const std::string& function, const A&... args) {
    // An empty name means there is nothing to call. Script exceptions are logged here so they do
    // not break the beat handling above.
    if (function.empty()) return;
    try {
        UiCall(function).Call(args...);
    } catch (const std::exception& e) {
        VantorEngine::Console::LogError(EncountersMessages::kQteScriptFailed, function, e.what());
    }
}

}  // namespace

void QTEAgent::CallScript(const std::string& function) { Invoke(function); }

void QTEAgent::CallScript(const std::string& function, float value) { Invoke(function, value); }

bool QTEAgent::HasScript(const std::string& function) { return !function.empty() && UiCall(function).Resolve(); }

void QTEAgent::Init(int templateId) { id = templateId; }

void QTEAgent::Release() {
    OnUnBind();
    target = 0;
    id = 0;
}

void QTEAgent::Bind(std::int64_t targetId) {
    // Set before the hook, because OnBind finds its character through target.
    target = targetId;
    OnBind();
}

void QTEAgent::UnBind() {
    OnUnBind();
    target = 0;
}

std::shared_ptr<Character::Character> QTEAgent::TargetCharacter() const {
    if (target == 0) return nullptr;
    auto character = Character::CharacterManager::Instance().GetCharacter(target);
    return character && !character->IsDisposed() ? character : nullptr;
}

void QTEAgent::Show() {
    auto character = TargetCharacter();
    if (!character || !HasScript(showFunctionName)) return;
    Invoke(showFunctionName, id, character->characterData.Hp->Value());
    OnShow();
}

void QTEAgent::Hide() {
    if (!HasScript(hideFunctionName)) return;
    CallScript(hideFunctionName);
    OnHide();
}

void QTEAgent::ShowRawUI() { CallScript(ScriptNames::ShowRawUI); }

void QTEAgent::Stop(bool) { CallScript(ScriptNames::ResetUI); }

}  // namespace Client
