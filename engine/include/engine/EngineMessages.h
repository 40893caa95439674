/*
 * Holds log and message texts as compile-time C strings in two namespaces, one for the runtime
 * helpers and one for files, paths and the upload. Where a text has {0} or {1}, the number picks
 * the argument, so callers depend on that order. A text that breaks off at a colon or an open
 * quote is a piece to be joined to a value. The pieces are plain pointers, so one side of each +
 * must already be a std::string, as in _CreateMappedState.
 */
#pragma once
// The in-house layer's own texts (log lines and messages), in one place.

namespace VantorEngine::Messages {

// Main-thread queue and background work.
inline constexpr const char* LoomActionFailed = "[Loom.Tick] exception={0}, StackTrace={1}";
inline constexpr const char* LoomRunAsyncFailed = "[Loom.RunAsync] exception={0}, StackTrace={1}";

// Resumable routines.
inline constexpr const char* CoroutineStartFailed = "[CoroutineManager.StartCoroutine] exception={0}";
inline constexpr const char* CoroutineTickFailed = "[CoroutineManager.Tick()] exception={0}, StackTrace={1}";
// The two flags are both booleans, so arguments passed in the wrong order would still give a
// believable line.
inline constexpr const char* CoroutineItemText = "[CoroutineItem] routine={0}, isDone={1}, isStopped={2}";

// Null assertions.
inline constexpr const char* AssertIsNotNull = "obj is null, type = {0}";
inline constexpr const char* AssertIsNull = "obj should be null, type = {0}";

// State machines.
inline constexpr const char* FsmChangeWhileTicking = "FiniteStateMachine: change state while ticking, no recommend";
// Starts with a space and colon because _CreateMappedState puts the machine name in front and the
// type behind: name "Move" and type 7 give "Move : create state failed, stateType :7".
inline constexpr const char* FsmCreateStateFailed = " : create state failed, stateType :";

// Expression language.
inline constexpr const char* TokenGetBoolWrongType = "EvaluatorToken.GetBool：Token类型错误 {0}";
inline constexpr const char* TokenGetFloatWrongType = "EvaluatorToken.GetFloat：Token类型错误 {0}";
inline constexpr const char* LexerBadOperator = "Lexer词法分析：错误的操作符 {0}";
inline constexpr const char* LexerBadSymbol = "Lexer词法分析：错误的符号 {0}";
inline constexpr const char* EvaluatorFailedHead = "Evaluator：条件表达式\"";
// Opens with the quote that closes the one ending EvaluatorFailedHead, so the expression goes
// between the two and the error text after this one. Changing either quote unbalances the line.
inline constexpr const char* EvaluatorFailedTail = "\"解析错误,返回null, 错误信息:";
inline constexpr const char* EvaluatorOperatorKind = "Evaluator：操作符类型错误 {0}";
inline constexpr const char* EvaluatorOperandKind = "Evaluator token类型错误 {0}, {1}";
inline constexpr const char* EvaluatorKindsDiffer = "Evaluator：类型不同不能比较 {0}";
inline constexpr const char* EvaluatorBadOperator = "Evaluator：操作符错误 {0}";
inline constexpr const char* EvaluatorStackEmpty = "Stack empty.";
// Words the case of a visitor without a map, as the evaluator's shared default visitor is;
// VisitorUnknownName does not mention the map.
inline constexpr const char* VisitorNoMap = "DefaultVisitor：无法解析的外部变量，变量表为空 {0}";
inline constexpr const char* VisitorUnknownName = "DefaultVisitor：无法解析的外部变量 {0}";


// Scene-object helpers.
inline constexpr const char* GetActiveSelfExNull = "[GameObject:GetActiveSelfEx()] gameObject is null";
inline constexpr const char* DetachFromParentExNull = "[Transform:DetachFromParentEx()] transform is null";
inline constexpr const char* TransformSetActiveExNull = "[Transform:SetActiveEx()] transform is null, value={0}";
inline constexpr const char* TransformGetActiveExNull = "[Transform:GetActiveEx()] transform is null";

}  // namespace VantorEngine::Messages

namespace VantorEngine::UtilityMessages {

// Files, zip, paths and the log upload.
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
// Only the root path has a placeholder; the count has to be appended after the final colon.
inline constexpr const char* GetBuildPathsCount = "[ApplicationPathTool._GetBuildPaths]RootPath {0}    buildPaths.Count : ";
inline constexpr const char* UploadServletPath = "/log-cgi/servlet/UploadFileServlet";


// The built-in content-server list of the project's resource folder.
inline constexpr const char* CdnServerJson = "cdn_server.json";

}  // namespace VantorEngine::UtilityMessages
