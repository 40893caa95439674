#include "assets/launcher/UIDownload.h"

#include "assets/launcher/LauncherMessages.h"
#include "engine/Console.h"
#include "engine/TransformExtension.h"
#include "platform/Format.h"
#include "platform/scene/Camera.h"
#include "presentation/camera/CameraSetting.h"

namespace Client::Launcher {

namespace M = LauncherMessages;
using Platform::GameObject;
using Platform::Text;

namespace {

UIDownload*& InstanceSlot() {
    static UIDownload* instance = nullptr;
    return instance;
}

UIDownload::Watcher& WatcherSlot() {
    static auto* watcher = new UIDownload::Watcher();
    return *watcher;
}

GameObject* Part(GameObject* panel, const char* name) {
    if (!panel) return nullptr;
    Platform::Transform* t = VantorEngine::TransformExtension::DeepFindEx(panel->transform(), name);
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* PartComponent(GameObject* panel, const char* name) {
    GameObject* go = Part(panel, name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Writes the text and tells the watcher when the text changed.
void Write(Text* text, const std::string& value) {
    if (!text) return;
    const bool changed = text->text() != value;
    text->SetText(value);
    if (changed) UIDownload::Report(text->name() + ": " + value);
}

// Binds `action` as the button's only listener; pressing it then hides `box`.
void Bind(Platform::Button* button, UIControl* box, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([box, action = std::move(action)] {
        if (action) action();
        box->SetVisible(false);
    });
}

}  // namespace

UIDownload& UIDownload::Instance() {
    UIDownload*& slot = InstanceSlot();
    if (!slot) slot = new UIDownload();
    return *slot;
}

UIDownload::UIDownload() { Load(M::WindowPath); }

void UIDownload::ResetForTests() {
    UIDownload*& slot = InstanceSlot();
    if (slot) slot->Dispose();
    delete slot;
    slot = nullptr;
    WatcherSlot() = nullptr;
}

void UIDownload::SetWatcher(Watcher watcher) { WatcherSlot() = std::move(watcher); }

void UIDownload::Report(const std::string& line) {
    if (WatcherSlot()) WatcherSlot()(line);
}

void UIDownload::OnLoaded(GameObject* go) {
    UIWindow::OnLoaded(go);
    GameObject* uiCamera = GameObject::Find(M::UICamera);
    Platform::Camera* camera = uiCamera ? uiCamera->GetComponent<Platform::Camera>() : nullptr;
    if (Platform::Canvas* c = canvas()) c->SetWorldCamera(camera);
    CameraSetting::AdjustCameraRect(camera);

    auto panel = [go](const char* name) { return Part(go, name); };
    if (GameObject* p = panel(M::UnzipPanel)) _unzipTips = std::make_unique<UnzipTips>(p);
    if (GameObject* p = panel(M::DownloadPanel)) _downloadTips = std::make_unique<DownloadTips>(p);
    if (GameObject* p = panel(M::MessageBoxPanel)) _messageBox = std::make_unique<MessageBox>(p);
    if (GameObject* p = panel(M::MessageCancelPanel)) _messageCancelBox = std::make_unique<MessageCancelBox>(p);
    if (GameObject* p = panel(M::HealthPanel)) _healthTips = std::make_unique<HealthTips>(p);
    if (GameObject* p = panel(M::ProgressPanel)) _progress = std::make_unique<Progress>(p);
    OnHide();
}

void UIDownload::OnShow() { UIControlExtension::SetVisibleEx(_healthTips.get(), true); }

void UIDownload::OnHide() {
    UIControlExtension::SetVisibleEx(_unzipTips.get(), false);
    UIControlExtension::SetVisibleEx(_downloadTips.get(), false);
    UIControlExtension::SetVisibleEx(_messageBox.get(), false);
    UIControlExtension::SetVisibleEx(_messageCancelBox.get(), false);
    UIControlExtension::SetVisibleEx(_progress.get(), false);
}

bool UIDownload::_Has(const UIControl* widget, const char* what, const char* operation) {
    if (widget) return true;
    if (_reportedMissing.insert(what).second) VantorEngine::Console::LogError(M::MissingWidget, what, operation);
    return false;
}

void UIDownload::ShowUnZipTips(const std::string& tips) {
    if (_Has(_unzipTips.get(), M::UnzipPanel, "ShowUnZipTips")) _unzipTips->SetTips(tips);
}
void UIDownload::HideUnzipTips() { UIControlExtension::SetVisibleEx(_unzipTips.get(), false); }

void UIDownload::ShowDownloadTips(const std::string& tips, const std::string& progress) {
    if (_Has(_downloadTips.get(), M::DownloadPanel, "ShowDownloadTips")) _downloadTips->SetTips(tips, progress);
}
void UIDownload::HideDownloadTips() { UIControlExtension::SetVisibleEx(_downloadTips.get(), false); }

void UIDownload::ShowProgress(float progress) {
    if (_Has(_progress.get(), M::ProgressPanel, "ShowProgress")) _progress->SetProgress(progress);
}
void UIDownload::HideProgress() { UIControlExtension::SetVisibleEx(_progress.get(), false); }

void UIDownload::ShowMessageBox(const std::string& text, std::function<void()> action, const std::string& buttonText) {
    if (_Has(_messageBox.get(), M::MessageBoxPanel, "ShowMessageBox")) _messageBox->Show(text, std::move(action), buttonText);
}

void UIDownload::ShowConfirmCancelBox(const std::string& text, std::function<void()> confirmAction,
                                      std::function<void()> cancelAction, const std::string& confirmText,
                                      const std::string& cancelText) {
    if (!_Has(_messageCancelBox.get(), M::MessageCancelPanel, "ShowConfirmCancelBox")) return;
    _messageCancelBox->Show(text, std::move(confirmAction), std::move(cancelAction), confirmText, cancelText);
}

// Widgets.

UIDownload::UnzipTips::UnzipTips(GameObject* panel) : UIControl(panel), _text(PartComponent<Text>(panel, M::UnzipText)) {}

void UIDownload::UnzipTips::SetTips(const std::string& tips) {
    SetVisible(true);
    Write(_text.get(), tips);
}

UIDownload::DownloadTips::DownloadTips(GameObject* panel)
    : UIControl(panel),
      _text(PartComponent<Text>(panel, M::DownloadText)),
      _progressText(PartComponent<Text>(panel, M::FlowText)) {}

void UIDownload::DownloadTips::SetTips(const std::string& tips, const std::string& progressText) {
    SetVisible(true);
    if (Text* t = _text.get(); t && t->text() != tips) Write(t, tips);
    if (Text* t = _progressText.get(); t && t->text() != progressText) Write(t, progressText);
}

UIDownload::MessageBox::MessageBox(GameObject* panel)
    : UIControl(panel),
      _text(PartComponent<Text>(panel, M::BoxText)),
      _button(PartComponent<Platform::Button>(panel, M::ConfirmButton)),
      _buttonText(PartComponent<Text>(panel, M::ConfirmText)) {}

void UIDownload::MessageBox::Show(const std::string& text, std::function<void()> action, const std::string& buttonText) {
    SetVisible(true);
    if (Text* t = _text.get()) t->SetText(text);
    if (Text* t = _buttonText.get()) t->SetText(buttonText);
    Bind(_button.get(), this, std::move(action));
    UIDownload::Report("message box: " + text + " [" + buttonText + "]");
}

UIDownload::MessageCancelBox::MessageCancelBox(GameObject* panel)
    : UIControl(panel),
      _text(PartComponent<Text>(panel, M::BoxText)),
      _buttonOk(PartComponent<Platform::Button>(panel, M::ConfirmButton)),
      _buttonOkText(PartComponent<Text>(panel, M::ConfirmText)),
      _buttonCancel(PartComponent<Platform::Button>(panel, M::CancelButton)),
      _buttonCancelText(PartComponent<Text>(panel, M::CancelText)) {}

void UIDownload::MessageCancelBox::Show(const std::string& text, std::function<void()> confirmAction,
                                        std::function<void()> cancelAction, const std::string& confirmText,
                                        const std::string& cancelText) {
    SetVisible(true);
    if (Text* t = _text.get()) t->SetText(text);
    if (Text* t = _buttonOkText.get()) t->SetText(confirmText);
    if (Text* t = _buttonCancelText.get()) t->SetText(cancelText);
    Bind(_buttonOk.get(), this, std::move(confirmAction));
    Bind(_buttonCancel.get(), this, std::move(cancelAction));
    UIDownload::Report("confirm box: " + text + " [" + confirmText + "] [" + cancelText + "]");
}

UIDownload::HealthTips::HealthTips(GameObject* panel)
    : UIControl(panel), _text(PartComponent<Text>(panel, M::HealthText)) {}

void UIDownload::HealthTips::SetText(const std::string& text) { Write(_text.get(), text); }

UIDownload::Progress::Progress(GameObject* panel) : UIControl(panel) {
    _showWidth = 1114;
    _showHeight = 23;
    _progress = PartComponent<Platform::Image>(panel, M::ProgressLine);
    GameObject* knob = Part(panel, M::Knob);
    _knob = knob ? knob->transform() : nullptr;
    if (Platform::Image* bar = _progress.get()) {
        _showWidth = bar->sizeDelta.x;
        _showHeight = bar->sizeDelta.y;
    }
}

void UIDownload::Progress::SetProgress(float progress) {
    SetVisible(true);
    const float width = _showWidth * progress;
    Platform::Image* bar = _progress.get();
    const bool moved = bar && bar->sizeDelta.x != width;
    if (bar) bar->sizeDelta = Platform::Vector2(width, _showHeight);
    if (Platform::Transform* knob = _knob.get()) {
        Platform::Vector3 p = knob->localPosition();
        knob->SetLocalPosition(Platform::Vector3(width, p.y, p.z));
    }
    if (moved) UIDownload::Report(Platform::Format("progress {0:F2}", progress));
}

}  // namespace Client::Launcher
