#pragma once
// The launcher's download window. Until the window lands it is only a visible flag.
namespace Client::Launcher {

class UIDownload {
public:
    static UIDownload& Instance() {
        static auto* instance = new UIDownload();
        return *instance;
    }
    void Hide() { visible_ = false; }
    void Show() { visible_ = true; }
    bool IsVisible() const { return visible_; }

private:
    UIDownload() = default;
    bool visible_ = true;
};

}  // namespace Client::Launcher
