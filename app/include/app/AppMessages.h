/*
 * Keeps the shell's texts as compile-time constants in one place; being inline, they can be
 * included from many sources without duplicate definitions. A {0} marks where the caller's one
 * value goes, so a text must keep its marker when reworded.
 */
#pragma once
// The application shell's own texts.
namespace Client::AppMessages {

inline constexpr const char* SdkLoginResult = "SDK Login Result : {0}";
inline constexpr const char* SdkLogoutResult = "SDK Loginout Result : {0}";
inline constexpr const char* SdkValid = "SDK Valid : {0}";
inline constexpr const char* SdkBindResult = "SDK Bind Result : {0}";
inline constexpr const char* SdkGameId = "SDK GameId : {0}";
inline constexpr const char* RegisterPush = "Register Push";
inline constexpr const char* ProcessLoginCallBack = "ProcessLoginCallBack";
inline constexpr const char* ProcessBindCallBack = "ProcessLoginBindBack";
inline constexpr const char* LoginPending = "前一次登录还没返回！";
inline constexpr const char* BindPending = "前一次绑定还没返回！";
inline constexpr const char* MessageRejected = "[PlatformMessageHandler] message rejected: {0}";
inline constexpr const char* UrlRefused = "[SystemUtils.OpenUrl] only http and https addresses are opened: {0}";

// Part of a key, not a message: changing it would hide settings already stored under it.
inline constexpr const char* RoleKeyPrefix = "ROLEID_";

}  // namespace Client::AppMessages
