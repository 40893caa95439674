#include "encounters/drop/DropItem.h"

#include "assets/ResourceTools.h"
#include "encounters/drop/Bezier.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Client::Drop {

namespace {
constexpr const char* kIconNode = "tubiao";
constexpr const char* kCardIconNode = "tubiao_card";
constexpr const char* kMainTex = "_MainTex";

void SetNodeActive(Platform::Transform* node, bool active) {
    if (node) node->gameObject()->SetActive(active);
}
}  // namespace

void DropItem::_SetIcon(const std::string& path, bool card) {
    if (_ModelLoaded()) {
        _hasPendingIcon = false;
        _ShowIcon(path, card);
        return;
    }
    _hasPendingIcon = true;
    _pendingIconPath = path;
    _pendingIconIsCard = card;
}

void DropItem::_ShowIcon(const std::string& path, bool card) {
    ++*_iconGeneration;
    _iconItem.reset();
    Platform::Transform* plain = _model->GetBone(kIconNode);
    Platform::Transform* cardNode = _model->GetBone(kCardIconNode);
    SetNodeActive(plain, !card);
    SetNodeActive(cardNode, card);
    _PutTexture(card ? cardNode : plain, path);
}

void DropItem::_PutTexture(Platform::Transform* node, const std::string& path) {
    auto* renderer = node ? node->gameObject()->GetComponent<Platform::Renderer>() : nullptr;
    // Asked of the shared material so that a node left alone gets no instance of its own.
    auto shared = renderer ? renderer->sharedMaterial() : nullptr;
    if (!shared || !shared->HasProperty(kMainTex)) return;
    const unsigned request = *_iconGeneration;
    std::weak_ptr<unsigned> generation = _iconGeneration;
    Platform::Handle<Platform::Renderer> target(renderer);
    auto item = VantorEngine::ResourceTools::LoadResourceItem(
        path, [generation, request, target](const VantorEngine::ResourceItemPtr& done) {
            auto current = generation.lock();
            // The drop is gone, was destroyed or reused, or asked for another icon since.
            if (!current || *current != request) return;
            Platform::Renderer* r = target.get();
            auto texture = Platform::AssetCast<Platform::Texture2D>(done ? done->texture() : nullptr);
            if (!r || !texture) return;
            auto material = r->material();
            if (!material || !material->HasProperty(kMainTex)) return;
            material->SetTexture(kMainTex, texture);
        });
    _iconItem = std::move(item);
}

void DropItem::_ReloadModel(const std::string& path) {
    ++*_iconGeneration;
    _iconItem.reset();
    Item::_ReloadModel(path);
}

void DropItem::SetUpFlight(const Platform::Vector3& startPos, float offsetY, float time, float waittime) {
    _canFly = true;
    _landed = false;
    SetIsInteractive(false);
    _startPos = startPos;
    _endPos = GetPosition();
    _waitTime = waittime;
    _flyTotalTime = time;
    _middlePos = (_startPos + _endPos) * 0.5f + Platform::Vector3(0, offsetY, 0);
}

void DropItem::Tick(float deltaTime) {
    Item::Tick(deltaTime);
    if (_hasPendingIcon && _ModelLoaded()) {
        _hasPendingIcon = false;
        _ShowIcon(_pendingIconPath, _pendingIconIsCard);
    }
    if (_canFly) _FlightStep(deltaTime);
}

void DropItem::_FlightStep(float deltaTime) {
    // A negative flight time would end the flight before the wait and never let the drop land.
    const float flight = _flyTotalTime > 0 ? _flyTotalTime : 0.0f;
    const float end = _waitTime + flight;
    // Ended by the landing, not by the clock: with no flight time the clock reaches the end while
    // the drop still waits at the start, and the drop would never land.
    if (_landed) return;
    _flyClock += deltaTime;
    if (_flyClock <= _waitTime) {
        SetPosition(_startPos);
        return;
    }
    if (_flyClock >= end) {
        _flyClock = end;
        _landed = true;
        SetIsInteractive(true);
    }
    // No flight time would be 0/0: such a drop lands at once.
    const float t = _landed ? 1.0f : (_flyClock - _waitTime) / flight;
    SetPosition(Bezier::GetPoint(_startPos, _middlePos, _endPos, t));
}

void DropItem::Destroy() {
    _hasPendingIcon = false;
    _pendingIconPath.clear();
    _pendingIconIsCard = false;
    ++*_iconGeneration;
    _iconItem.reset();
    _flyClock = 0;
    _canFly = false;
    _landed = false;
    Item::Destroy();
}

}  // namespace Client::Drop
