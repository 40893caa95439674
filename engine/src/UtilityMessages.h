#pragma once
// The system's own texts of the engine layer's utility classes.
namespace VantorEngine::UtilityMessages {

inline constexpr const char* CouldNotDeleteFile = "Counld not delete file :";
inline constexpr const char* CouldNotDeleteDirectory = "Counld not delete directory :";
inline constexpr const char* FileTooLong = "The file is too long for ReadAllBytes().";
inline constexpr const char* ZipFinished = "zipOutputStream.isFinished : ";
inline constexpr const char* ZipInputFilePath = ", inputFilePath : ";
inline constexpr const char* EditorResourceRootMissing = "_editorResourceRoot : ";
inline constexpr const char* ResourceRoot = "resource root : ";
inline constexpr const char* InvalidPlatform = "Invalid Platform";
inline constexpr const char* ErrorPlatform = "error platform ! ";
inline constexpr const char* DirPathInvalid = "fatal error : dirPath invalid ";
inline constexpr const char* BuildPathsCount = "buildPaths.Count : ";
inline constexpr const char* GetBuildPathsCount = "[ApplicationPathTool._GetBuildPaths]RootPath {0}    buildPaths.Count : ";
inline constexpr const char* UploadServletPath = "/log-cgi/servlet/UploadFileServlet";

}  // namespace VantorEngine::UtilityMessages

namespace VantorEngine::UtilityMessages {

// The built-in content-server list of the project's resource folder.
inline constexpr const char* CdnServerJson = "cdn_server.json";

}  // namespace VantorEngine::UtilityMessages
