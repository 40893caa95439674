#pragma once
// The launcher's download window: unzip and download tips, two message boxes, the health tips
// and the progress bar, cloned from the built-in template "UI/UIDownload".
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "assets/launcher/UIWindow.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ui/UIControl.h"

namespace Client::Launcher {

using VantorEngine::UIControl;
using VantorEngine::UIControlExtension;

class UIDownload : public UIWindow {
public:
    // The one window, made (and its template loaded) on first use.
    static UIDownload& Instance();

    class UnzipTips : public UIControl {
    public:
        explicit UnzipTips(Platform::GameObject* panel);
        void SetTips(const std::string& tips);

    private:
        Platform::Handle<Platform::Text> _text;
    };

    class DownloadTips : public UIControl {
    public:
        explicit DownloadTips(Platform::GameObject* panel);
        // Writes each text only when it differs from the one shown.
        void SetTips(const std::string& tips, const std::string& progressText);

    private:
        Platform::Handle<Platform::Text> _text;
        Platform::Handle<Platform::Text> _progressText;
    };

    class MessageBox : public UIControl {
    public:
        explicit MessageBox(Platform::GameObject* panel);
        // Only the latest action is bound: the button's earlier listeners go.
        void Show(const std::string& text, std::function<void()> action, const std::string& buttonText);

    private:
        Platform::Handle<Platform::Text> _text;
        Platform::Handle<Platform::Button> _button;
        Platform::Handle<Platform::Text> _buttonText;
    };

    class MessageCancelBox : public UIControl {
    public:
        explicit MessageCancelBox(Platform::GameObject* panel);
        void Show(const std::string& text, std::function<void()> confirmAction, std::function<void()> cancelAction,
                  const std::string& confirmText, const std::string& cancelText);

    private:
        Platform::Handle<Platform::Text> _text;
        Platform::Handle<Platform::Button> _buttonOk;
        Platform::Handle<Platform::Text> _buttonOkText;
        Platform::Handle<Platform::Button> _buttonCancel;
        Platform::Handle<Platform::Text> _buttonCancelText;
    };

    class HealthTips : public UIControl {
    public:
        explicit HealthTips(Platform::GameObject* panel);
        void SetText(const std::string& text);

    private:
        Platform::Handle<Platform::Text> _text;
    };

    class Progress : public UIControl {
    public:
        explicit Progress(Platform::GameObject* panel);
        // The bar is `progress` of its laid-out width (not clamped), the knob at its end.
        void SetProgress(float progress);

    private:
        float _showHeight = 0;
        float _showWidth = 0;
        Platform::Handle<Platform::Image> _progress;
        Platform::Handle<Platform::Transform> _knob;
    };

    void ShowUnZipTips(const std::string& tips);
    void HideUnzipTips();
    void ShowDownloadTips(const std::string& tips, const std::string& progress);
    void HideDownloadTips();
    void ShowProgress(float progress);
    void HideProgress();
    void ShowMessageBox(const std::string& text, std::function<void()> action, const std::string& buttonText);
    void ShowConfirmCancelBox(const std::string& text, std::function<void()> confirmAction,
                              std::function<void()> cancelAction, const std::string& confirmText,
                              const std::string& cancelText);

    // Told one line each time a text of the window changes, the bar moves or a box is shown
    // (a headless run prints them). Writes that change nothing are not told.
    using Watcher = std::function<void(const std::string& line)>;
    static void SetWatcher(Watcher watcher);
    static void Report(const std::string& line);

    // Drops the window (and its clone); the next Instance() makes a new one.
    static void ResetForTests();

protected:
    void OnLoaded(Platform::GameObject* go) override;
    void OnInit() override {}
    void OnRelease() override {}
    void OnShow() override;
    void OnHide() override;

private:
    UIDownload();
    // Logs once per widget that the window lacks it; true when it is there.
    bool _Has(const UIControl* widget, const char* what, const char* operation);

    std::unique_ptr<UnzipTips> _unzipTips;
    std::unique_ptr<DownloadTips> _downloadTips;
    std::unique_ptr<MessageBox> _messageBox;
    std::unique_ptr<MessageCancelBox> _messageCancelBox;
    std::unique_ptr<HealthTips> _healthTips;
    std::unique_ptr<Progress> _progress;
    std::set<std::string> _reportedMissing;
};

}  // namespace Client::Launcher
