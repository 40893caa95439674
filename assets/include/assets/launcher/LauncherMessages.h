#pragma once
// The launcher window's texts and the names it looks for in its template.
namespace Client::Launcher::LauncherMessages {

inline constexpr const char* LoadError = "BuiltInResourceOject.Load Error With Path[{0}]";
inline constexpr const char* MissingWidget = "[UIDownload] the window has no {0}; {1} does nothing";
inline constexpr const char* LocaleUnreadable = "[UILocaleConfig] cannot read {0}: {1}; the texts of {2} are used instead";
inline constexpr const char* LocaleNoTexts = "[UILocaleConfig] cannot read {0}: {1}; nor {2}: {3}; the launcher's texts stay empty";

inline constexpr const char* WindowPath = "UI/UIDownload";
inline constexpr const char* LocalePrefix = "uiconfig_";
inline constexpr const char* LocaleFallback = "zh_cn";
inline constexpr const char* UICamera = "UICamera";

inline constexpr const char* UnzipPanel = "unzip_tips_panel";
inline constexpr const char* UnzipText = "unzip_tips_text";
inline constexpr const char* DownloadPanel = "download_tips_panel";
inline constexpr const char* DownloadText = "download_tips_text";
inline constexpr const char* FlowText = "flow_text";
inline constexpr const char* MessageBoxPanel = "MessageBox";
inline constexpr const char* MessageCancelPanel = "MessageBoxCancel";
inline constexpr const char* BoxText = "Text";
inline constexpr const char* ConfirmButton = "confirm_button";
inline constexpr const char* ConfirmText = "confirm_text";
inline constexpr const char* CancelButton = "cancel_button";
inline constexpr const char* CancelText = "cancel_text";
inline constexpr const char* HealthPanel = "health_tips_panel";
inline constexpr const char* HealthText = "health_tips_text";
inline constexpr const char* ProgressPanel = "Progress";
inline constexpr const char* ProgressLine = "ProgressLine";
inline constexpr const char* Knob = "hlb";

}  // namespace Client::Launcher::LauncherMessages
