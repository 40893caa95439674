/*
 * Supplies the wording as compile-time C strings, many of them composite formats whose {0}, {1}
 * and {2} slots are filled by position. The number and order of the slots are therefore part of
 * the contract with the code that fills them, and an edit here has to be matched there. Others
 * have no slots and are complete sentences or fragments to be joined with further text.
 */
#pragma once
// Texts of the engine layer's lifetime, routine, queue, state-machine and expression services.
namespace VantorEngine::Messages {

// Main-thread queue and background work.
inline constexpr const char* LoomActionFailed = "[Loom.Tick] exception={0}, StackTrace={1}";
inline constexpr const char* LoomRunAsyncFailed = "[Loom.RunAsync] exception={0}, StackTrace={1}";

// Resumable routines.
inline constexpr const char* CoroutineStartFailed = "[CoroutineManager.StartCoroutine] exception={0}";
inline constexpr const char* CoroutineTickFailed = "[CoroutineManager.Tick()] exception={0}, StackTrace={1}";
inline constexpr const char* CoroutineItemText = "[CoroutineItem] routine={0}, isDone={1}, isStopped={2}";

// Null assertions.
inline constexpr const char* AssertIsNotNull = "obj is null, type = {0}";
inline constexpr const char* AssertIsNull = "obj should be null, type = {0}";

// State machines.
inline constexpr const char* FsmChangeWhileTicking = "FiniteStateMachine: change state while ticking, no recommend";
// A fragment, not a format: it starts with a separator and ends in a colon, so it belongs between
// two other pieces of text.
inline constexpr const char* FsmCreateStateFailed = " : create state failed, stateType :";

// Expression language.
inline constexpr const char* TokenGetBoolWrongType = "EvaluatorToken.GetBool：Token类型错误 {0}";
inline constexpr const char* TokenGetFloatWrongType = "EvaluatorToken.GetFloat：Token类型错误 {0}";
inline constexpr const char* LexerBadOperator = "Lexer词法分析：错误的操作符 {0}";
inline constexpr const char* LexerBadSymbol = "Lexer词法分析：错误的符号 {0}";
// Head and tail enclose the expression's text: the head ends with the opening quote and the tail
// begins with the closing one, followed by room for the error detail. Change them as a pair.
inline constexpr const char* EvaluatorFailedHead = "Evaluator：条件表达式\"";
inline constexpr const char* EvaluatorFailedTail = "\"解析错误,返回null, 错误信息:";
inline constexpr const char* EvaluatorOperatorKind = "Evaluator：操作符类型错误 {0}";
// Takes two arguments, unlike the one-slot expression messages around it.
inline constexpr const char* EvaluatorOperandKind = "Evaluator token类型错误 {0}, {1}";
inline constexpr const char* EvaluatorKindsDiffer = "Evaluator：类型不同不能比较 {0}";
inline constexpr const char* EvaluatorBadOperator = "Evaluator：操作符错误 {0}";
inline constexpr const char* EvaluatorStackEmpty = "Stack empty.";
inline constexpr const char* VisitorNoMap = "DefaultVisitor：无法解析的外部变量，变量表为空 {0}";
inline constexpr const char* VisitorUnknownName = "DefaultVisitor：无法解析的外部变量 {0}";

}  // namespace VantorEngine::Messages
