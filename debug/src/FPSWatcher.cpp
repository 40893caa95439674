#include "debug/FPSWatcher.h"

#include "debug/DebugMessages.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VantorEngine {

using Platform::GameObject;
using Platform::Vector2;
namespace M = DebugMessages;

FPSWatcher::FPSWatcher() {
    GameObject* canvasObject = GameObject::Create(M::FpsCanvasName);
    canvasObject->AddComponent<Platform::RectTransform>();
    auto* canvas = canvasObject->AddComponent<Platform::Canvas>();
    canvas->renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    _canvas = canvas;

    GameObject* textObject = GameObject::Create(M::FpsTextName);
    textObject->transform()->SetParent(canvasObject->transform(), false);
    auto* rect = textObject->AddComponent<Platform::RectTransform>();
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(0, 0));
    rect->SetSizeDelta(Vector2(100, 20));
    rect->SetPivot(Vector2(0, 0));
    rect->SetAnchoredPosition(Vector2(2, 2));
    textObject->transform()->SetLocalScale(Platform::Vector3(2, 2, 2));
    auto* text = textObject->AddComponent<Platform::Text>();
    text->font = M::FontName;
    text->fontSize = 18;
    text->resizeTextForBestFit = true;
    _fpsText = text;
}

FPSWatcher::~FPSWatcher() = default;

void FPSWatcher::SetEnable(bool enabled) {
    _enabled = enabled;
    if (Platform::Text* text = _fpsText.get()) text->gameObject()->SetActive(enabled);
}

void FPSWatcher::Update() {
    if (!_enabled) return;
    ++_frameCount;
    if (Platform::Time::realtimeSinceStartup() - _lastTime < UPDATE_INTERVAL) return;
    const float now = Platform::Time::realtimeSinceStartup();
    _fps = static_cast<float>(_frameCount) / (now - _lastTime);
    if (Platform::Text* text = _fpsText.get()) text->SetText(Platform::Format(M::FpsText, _fps));
    _frameCount = 0;
    _lastTime = now;
}

void FPSWatcher::_DoDispose(bool /*isManualDisposing*/) {
    _fpsText.Reset();
    if (Platform::Canvas* canvas = _canvas.get()) Platform::Object::Destroy(canvas->gameObject());
    _canvas.Reset();
}

}  // namespace VantorEngine
