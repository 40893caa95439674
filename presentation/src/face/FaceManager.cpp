/*
 * Chooses which face texture a character's face mesh shows. Requested faces sit in one list per
 * level, each with its own lifetime and a cycle of frames. Tick ages them, removes the finished
 * ones and lets ApplyWinner put the winning frame's texture on the material. A default face, taken
 * from a template or from the mesh's own texture, shows when no request is active. The material is
 * known only after onModelLoaded has found the face bone and its renderer.
 */
#include "presentation/face/FaceManager.h"

#include <algorithm>

#include "assets/ResourceTools.h"
#include "engine/Console.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "presentation/PresentationMessages.h"
#include "presentation/gfx/IGfxActor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace M = Client::PresentationMessages;

// Shared by all managers, so an id also tells apart faces held by different owners.
int FaceManager::generateUniqueID = 1;

// Frames.

FaceManager::Frame::Frame(const StaticData::FaceFrame& record)
    : textureName(record.textureName.has_value() ? record.textureName.str() : std::string()),
      textureOffset(record.textureOffset) {
    _switchTimer.Redefine(record.frameTime);
    // The load callback captures this and may run after the frame is destroyed. The weak copy of
    // _alive lets it notice that and return before touching the frame.
    std::weak_ptr<bool> alive = _alive;
    auto item = VantorEngine::ResourceTools::LoadResourceItem(textureName, [this, alive](const VantorEngine::ResourceItemPtr& done) {
        if (alive.expired() || !done) return;
        _item = done;
        faceTexture = Platform::AssetCast<Platform::Texture2D>(done->texture());
    });
    // The callback may already have run inside the load call and set _item. Otherwise the pending
    // item is kept here until it does.
    if (!_item) _item = item;
}

FaceManager::Frame::Frame(std::shared_ptr<Platform::Texture2D> texture) : faceTexture(std::move(texture)) {
    if (faceTexture) textureName = faceTexture->name();
    _switchTimer.Redefine(-1);
}

bool FaceManager::Frame::Tick(float delta) {
    if (!_switchTimer.Increase(delta)) return true;
    _switchTimer.Reset();
    return false;
}

// Faces.

std::unique_ptr<FaceManager::Face> FaceManager::Face::Create(int faceID, float lastTime) {
    if (faceID <= 0) return nullptr;
    auto faceTemplate = StaticData::TemplateManager::Instance().GetTemplate<StaticData::FaceTemplate>(faceID, true);
    if (!faceTemplate) return nullptr;
    return std::make_unique<Face>(*faceTemplate, lastTime);
}

std::unique_ptr<FaceManager::Face> FaceManager::Face::Create(std::shared_ptr<Platform::Texture2D> texture, float lastTime) {
    return std::make_unique<Face>(std::move(texture), lastTime);
}

FaceManager::Face::Face(const StaticData::FaceTemplate& faceTemplate, float lastTime) {
    // Null records are skipped. A template without frames still gives a face; it takes its place
    // in a level, and ApplyWinner shows the default face for it.
    if (faceTemplate.faceFrames)
        for (const auto& record : *faceTemplate.faceFrames)
            if (record) _frames.push_back(std::make_unique<Frame>(*record));
    _finishTimer.Redefine(lastTime);
    uniqueID = GenerateUniqueID();
}

FaceManager::Face::Face(std::shared_ptr<Platform::Texture2D> texture, float lastTime) {
    _frames.push_back(std::make_unique<Frame>(std::move(texture)));
    _finishTimer.Redefine(lastTime);
    uniqueID = GenerateUniqueID();
}

bool FaceManager::Face::Tick(float delta) {
    // False means the lifetime is over and the caller should remove the face. A face without
    // frames still lives until then.
    if (_finishTimer.Increase(delta)) return false;
    if (_curFrame < 0 || _curFrame >= static_cast<int>(_frames.size())) return true;
    VantorEngine::Timer& timer = _frames[static_cast<size_t>(_curFrame)]->_switchTimer;
    if (!timer.Increase(delta)) return true;
    // The time past the frame's end is dropped, so every frame shows for at least one tick.
    timer.Reset();
    // Wraps around, so three frames run 0, 1, 2, 0.
    _curFrame = (_curFrame + 1) % static_cast<int>(_frames.size());
    return true;
}

FaceManager::Frame* FaceManager::Face::GetCurFrame() const {
    if (_frames.empty() || _curFrame < 0 || _curFrame >= static_cast<int>(_frames.size())) return nullptr;
    return _frames[static_cast<size_t>(_curFrame)].get();
}

// The manager.

FaceManager::FaceManager(IFaceActor* owner, Client::IGfxActor* bones) : _owner(owner), _bones(bones) {}

int FaceManager::GenerateUniqueID() {
    // Restarting before the increment avoids signed overflow. Ids therefore run from 1 to
    // 2147483646, which leaves -1 free for failure and lets RemoveFace reject anything below 1.
    if (generateUniqueID == 2147483647) generateUniqueID = 1;
    return generateUniqueID++;
}

void FaceManager::Forget() {
    // Drops what belongs to the loaded model but not the requested faces, so these survive a model
    // change. Reset clears them as well.
    _faceRoot = {};
    _faceMaterial.reset();
    _defaultFaceID = 0;
    _defaultFace.reset();
}

void FaceManager::Reset() {
    Forget();
    for (auto& level : _expressions) level.clear();
}

void FaceManager::onModelLoaded() {
    if (!_owner) return;
    Forget();
    _defaultFaceID = _owner->GetDefaultFaceID();
    _defaultFace = Face::Create(_defaultFaceID, -1);
    Platform::Transform* bone = _bones ? _bones->GetAttachBone(FACE_MESH_NAME) : nullptr;
    if (!bone) return;
    _faceRoot = bone;
    auto* renderer = bone->gameObject()->GetComponent<Platform::Renderer>();
    if (!renderer) return;
    _faceMaterial = renderer->material();
    // Without a default template, the texture the mesh came with becomes the default. It has to be
    // read here, before ApplyWinner puts another one on this material.
    if (!_defaultFace && _faceMaterial) _defaultFace = Face::Create(_faceMaterial->mainTexture(), -1);
}

void FaceManager::Destory() {
    for (auto& level : _expressions) level.clear();
    // With the lists empty, this puts the default face back on the mesh.
    ApplyWinner();
}

void FaceManager::Tick(float delta) {
    for (auto& level : _expressions) {
        if (level.empty()) continue;
        // Finished faces are collected first and erased afterwards, because erasing inside the
        // loop would invalidate its iterators. A null entry is collected as a null pointer and
        // erased the same way.
        _needDeleteList.clear();
        for (const auto& face : level)
            if (!face || !face->Tick(delta)) _needDeleteList.push_back(face.get());
        for (Face* finished : _needDeleteList)
            std::erase_if(level, [finished](const std::unique_ptr<Face>& f) { return f.get() == finished; });
    }
    // These raw pointers refer to faces already destroyed, so they must not outlive the tick.
    _needDeleteList.clear();
    // The default face advances even while hidden, so its animation does not stand still behind a
    // request.
    if (_defaultFace) _defaultFace->Tick(delta);
    ApplyWinner();
}

int FaceManager::ChangeFace(int faceID, float lastTime, FaceLevel level, bool isOverride) {
    const int index = static_cast<int>(level);
    if (index < 0 || index >= static_cast<int>(FaceLevel::MAX)) {
        VantorEngine::Console::LogError(M::FaceLevelOutOfRange, faceID, index);
        return -1;
    }
    // The face is created before the list is touched, so an unknown id returns -1 and leaves the
    // level as it was.
    auto face = Face::Create(faceID, lastTime);
    if (!face) return -1;
    auto& list = _expressions[static_cast<size_t>(index)];
    // A negative lastTime or an override replaces the whole level; otherwise the new face is
    // stacked on top and the older ones return when it ends. The change shows at the next
    // ApplyWinner.
    if (lastTime < 0 || isOverride) list.clear();
    const int id = face->uniqueID;
    list.push_back(std::move(face));
    return id;
}

void FaceManager::RemoveFace(int uniqueID) {
    if (uniqueID < 1) return;
    for (auto& level : _expressions) {
        auto it = std::find_if(level.begin(), level.end(),
                               [uniqueID](const std::unique_ptr<Face>& f) { return f && f->uniqueID == uniqueID; });
        if (it == level.end()) continue;
        level.erase(it);
        ApplyWinner();
        return;
    }
}

void FaceManager::ApplyWinner() {
    const Frame* frame = nullptr;
    bool decided = false;
    // The first level that is not empty decides, and within it the face added last. If level 0 is
    // empty, level 1 holds A then B and level 2 holds C, B shows, and A follows when B ends. A
    // winner without a frame gives way to the default face, not to a lower level.
    for (const auto& level : _expressions) {
        if (level.empty()) continue;
        decided = true;
        const Face* latest = level.back().get();
        frame = latest ? latest->GetCurFrame() : nullptr;
        if (!frame && _defaultFace) frame = _defaultFace->GetCurFrame();
        break;
    }
    if (!decided && _defaultFace) frame = _defaultFace->GetCurFrame();
    // A frame still loading keeps the texture shown before.
    if (_faceMaterial && frame && frame->faceTexture) _faceMaterial->SetMainTexture(frame->faceTexture);
}
