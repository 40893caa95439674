#include "characters/CharacterModel.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterMessages.h"
#include "characters/CharacterUtility.h"
#include "engine/Console.h"

namespace Client::Character {

const Platform::Color CharacterModel::DefaultMatColor{0.0f, 0.0f, 0.0f, 1.0f};
const Platform::Color CharacterModel::HurtMatColor{98.0f / 255.0f, 115.0f / 255.0f, 94.0f / 255.0f, 1.0f};

CharacterModel::CharacterModel()
    : _gfxController(std::make_unique<GfxController>(this)), _faceManager(std::make_unique<FaceManager>(this)) {
    _matColorTimer.Redefine(0);
}

void CharacterModel::Reset(Character* character) {
    _destroyed = false;
    _character = character;
    _faceManager->Reset();
    _gfxController->Reset();
    if (IsLoaded()) {
        _gfxController->OnModelLoaded();
        _faceManager->onModelLoaded();
    }
    ActiveShadow(true);
    ResumeAnimation();
}

void CharacterModel::Destroy() {
    _character = nullptr;
    _gfxController->Destroy();
    _faceManager->Destory();
    DeactiveRagDoll();
    RemoveAllChildModel();
    CharacterModelManager::Instance().Recycle(shared_from_this());
    _destroyed = true;
}

void CharacterModel::Tick(float deltaTime) {
    if (_destroyed) return;
    _gfxController->Tick(deltaTime);
    _faceManager->Tick(deltaTime);
    if (_gfxPauseTime > 0) {
        _gfxPauseTime -= deltaTime;
        if (_gfxPauseTime <= 0) ResumeGfx();
    }
    if (_matColorTimer.IsNotExceed() && _matColorTimer.Increase(deltaTime)) SetDefaultMaterialColor();
    Platform::Transform* shadow = _shadow.get();
    Platform::Transform* own = Transform();
    if (shadow && own) {
        Platform::Vector3 s = shadow->localScale();
        const float sign = own->localScale().x < 0 ? -1.0f : 1.0f;
        shadow->SetLocalScale({sign * std::fabs(s.x), s.y, s.z});
        shadow->SetRotation(Platform::Quaternion::Euler(-90.0f, 0.0f, -90.0f));
    }
}

float CharacterModel::PlayGfx(int gfxID, GfxPlayMode playMode) {
    int uniqueID = GfxController::AllEffects;
    return PlayGfx(gfxID, uniqueID, playMode);
}

float CharacterModel::PlayGfx(int gfxID, int& uniqueID, GfxPlayMode playMode) {
    uniqueID = GfxController::AllEffects;
    if (gfxID < 1) return 0.0f;
    return _gfxController->PlayGfx(gfxID, uniqueID, playMode, 0.0f, true);
}

void CharacterModel::StopGfx(int id, int uniqueID) { _gfxController->StopGfx(id, uniqueID); }

bool CharacterModel::IsGfxPlaying() const { return _gfxController->HasGfxPlaying(); }

void CharacterModel::PauseGfx(float time) {
    _gfxPauseTime = time;
    PauseGfx();
    PauseAnimation();
}

void CharacterModel::PauseGfx() { _gfxController->PauseGfx(GfxController::AllEffects, GfxController::AllEffects); }

void CharacterModel::ResumeGfx() {
    _gfxController->ResumeGfx(GfxController::AllEffects, GfxController::AllEffects);
    _gfxPauseTime = 0;
    ResumeAnimation();
}

void CharacterModel::SetGfxFlip(int num) {
    if (num == _flipValue) return;
    _flipValue = num;
    _gfxController->SetGfxFlip(num);
}

int CharacterModel::ChangeFace(int faceID, float lastTime) {
    return ChangeFace(faceID, lastTime, FaceManager::FaceLevel::ACTION, false);
}

int CharacterModel::ChangeFace(int faceID, float lastTime, FaceManager::FaceLevel level, bool isOverride) {
    return _faceManager ? _faceManager->ChangeFace(faceID, lastTime, level, isOverride) : -1;
}

int CharacterModel::GetDefaultFaceID() { return _character ? _character->GetDefaultFaceID() : 0; }

void CharacterModel::SetOverlayColor(const Platform::Color& color) {
    _overlayColor = color;
    SetMaterialProperty(Messages::OverlayColorProperty, color);
}

void CharacterModel::SetHurtMaterialColor(float lastTime) {
    SetOverlayColor(HurtMatColor);
    _matColorTimer.Redefine(lastTime);
}

void CharacterModel::PlayAudio(const std::string& audioName) {
    // Posting sound events on the scene object comes with the audio facade.
}

void CharacterModel::ActiveShadow(bool active) {
    if (Platform::Transform* shadow = _shadow.get()) shadow->gameObject()->SetActive(active);
}

void CharacterModel::SetCarrayingsActive(bool active) {
    _isCarrayingsActive = active;
    if (Platform::Transform* c = _carrayings.get()) c->gameObject()->SetActive(active);
}

std::string CharacterModel::ToString() const {
    Platform::GameObject* go = GameObject();
    return std::string("Client.Character.CharacterModel") + " : " + (go ? go->name() : std::string());
}

void CharacterModel::OnResourceLoaded(Platform::GameObject* go) {
    Model::OnResourceLoaded(go);
    _carrayings = GetBone(Messages::CarrayingsBone);
    _shadow = GetBone(Messages::ShadowBone);
    SetCarrayingsActive(_isCarrayingsActive);
    _gfxController->OnModelLoaded();
    _faceManager->onModelLoaded();
    SetDefaultMaterialColor();
}

void CharacterModel::OnResourceUnloaded(Platform::GameObject* go) {
    _carrayings = nullptr;
    _shadow = nullptr;
    RemoveAllChildModel();
    Model::OnResourceUnloaded(go);
}

// The manager.
std::shared_ptr<CharacterModel> CharacterModelManager::Spawn(const std::string& modelPath) {
    auto& pool = _modelPools[modelPath];
    if (!pool) pool = std::make_unique<CharacterModelPool>(modelPath);
    std::shared_ptr<CharacterModel> model = pool->Use();
    model->_poolPath = modelPath;
    return model;
}

void CharacterModelManager::Recycle(const std::shared_ptr<CharacterModel>& model) {
    if (!model) {
        VantorEngine::Console::LogError(Messages::RecycleModelNull);
        return;
    }
    CharacterModelPool* pool = GetPool(model->PoolPath());
    if (!pool) {
        VantorEngine::Console::LogError(Messages::RecycleModelFailed + model->PoolPath());
        return;
    }
    model->SetPosition(CharacterUtility::FarPosition);
    pool->Recycle(model);
}

std::vector<std::string> CharacterModelManager::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [path, pool] : _modelPools) keys.push_back(path);
    return keys;
}

void CharacterModelManager::RemovePool(const std::string& modelPath) {
    auto it = _modelPools.find(modelPath);
    if (it == _modelPools.end()) return;
    it->second->Destroy();
    _modelPools.erase(it);
}

CharacterModelPool* CharacterModelManager::GetPool(const std::string& modelPath) {
    auto it = _modelPools.find(modelPath);
    return it == _modelPools.end() ? nullptr : it->second.get();
}

void CharacterModelManager::ResetForTests() {
    for (auto& [path, pool] : _modelPools) pool->Destroy();
    _modelPools.clear();
}

}  // namespace Client::Character
