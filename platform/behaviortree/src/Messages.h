/*
 * Holds the text templates for log lines and for the reasons put inside them. Placeholders such as
 * {0} are filled by position through Format, so a template and its call must agree on order and
 * number. A load failure is built in two stages: binding code throws a reason from here with the
 * text concerned, and the load line has room for both beside the tree and the node. Reasons
 * without placeholders are thrown as they stand, the others are formatted first.
 */
#pragma once
// The runtime's log texts.
namespace Platform::BehaviorTree::Messages {

// {0} tree, {1} node id, {2} node class, {3} reason, {4} the text concerned
constexpr const char* kLoadNodeError = "BehaviorTree: cannot load tree '{0}': node {1} ({2}): {3}: '{4}'";
// {0} tree, {1} reason, {2} the text concerned
constexpr const char* kLoadTreeError = "BehaviorTree: cannot load tree '{0}': {1}: '{2}'";
constexpr const char* kLoaded = "BehaviorTree: loaded tree '{0}' ({1})";
// {0} agent class, {1} tree, {2} tree's agent class
constexpr const char* kWrongAgentClass = "BehaviorTree: agent '{0}' cannot run tree '{1}' written for '{2}'";
constexpr const char* kUnregisteredAgent = "BehaviorTree: agent class is not registered, cannot load tree '{0}'";
// {0} event, {1} dropped event
constexpr const char* kQueueFull = "BehaviorTree: event queue full, dropped the oldest event '{1}' for '{0}'";
// {0} event, {1} tree, {2} reason
constexpr const char* kEventMismatch = "BehaviorTree: event '{0}' does not fit its handler in tree '{1}': {2}";
constexpr const char* kUnregisteredEnum = "BehaviorTree: event '{0}' carries a value of an unregistered enum";
// {0} tree, {1} node id, {2} node class, {3} failure
constexpr const char* kNodeFailed = "BehaviorTree: tree '{0}' node {1} ({2}) failed: {3}";
// Thrown by an integer Div in a compute node and then logged as the failure part of kNodeFailed.
constexpr const char* kDivideByZero = "integer division by zero";
constexpr const char* kReentrantStep = "BehaviorTree: a step of tree '{0}' was asked for inside its own step";
// {0} tree, {1} steps
constexpr const char* kStepCap = "BehaviorTree: tree '{0}' still running after {1} steps";

// Why a tree does not load; the text concerned follows in the load line.
constexpr const char* kExpected = "expected {0}";
constexpr const char* kUnterminatedString = "unterminated string";
constexpr const char* kUnexpectedCharacter = "unexpected character '{0}'";
constexpr const char* kIntegerRange = "integer out of range";
constexpr const char* kMalformedNumber = "malformed number";
constexpr const char* kExpectedName = "expected a name";
constexpr const char* kUnknownClass = "unknown class '{0}'";
constexpr const char* kNotABase = "class '{0}' is not '{1}' or one of its bases";
constexpr const char* kMalformedName = "malformed name";
constexpr const char* kArgumentCount = "{0} takes {1} argument(s), {2} given";
constexpr const char* kArgumentType = "argument {0} of {1} is {2}, {3} expected";
constexpr const char* kUnknownMethod = "unknown method '{0}' of '{1}'";
constexpr const char* kUnregisteredParamEnum = "method '{0}' takes an enum that is not registered";
constexpr const char* kTooManyParams = "method '{0}' takes {1} parameters, trees call at most {2}";
constexpr const char* kCallsTooDeep = "calls nested too deeply";
constexpr const char* kExpectedNumber = "expected a number after '-'";
constexpr const char* kExpectedOperand = "expected an operand";
constexpr const char* kNotAnEnumValue = "'{0}' is not a value of '{1}'";
constexpr const char* kUnknownProperty = "unknown property '{0}' of '{1}'";
constexpr const char* kTrailingText = "unexpected text after the operand";
constexpr const char* kUnknownParamType = "unknown parameter type '{0}'";
constexpr const char* kExpectedCall = "expected a method call";
constexpr const char* kExpectedTaskName = "expected a task name";
constexpr const char* kExpectedParam = "expected 'type name'";
constexpr const char* kParamTwice = "parameter '{0}' named twice";
constexpr const char* kExpectedTaskCall = "expected a task call";
constexpr const char* kTaskWhat = "task '{0}'";
// The text concerned is the property's name, as for the next two.
constexpr const char* kPropertyTwice = "property given twice";
constexpr const char* kMissingProperty = "missing property";
constexpr const char* kUnknownNodeProperty = "unknown property";
// {0} is text, not always a number: '2', '1 to 3' or 'at least 1', as NodeProps::ChildCount words
// it.
constexpr const char* kChildCount = "takes {0} child node(s), has {1}";
// Raised when an attachment is met as a child; at the top level BindTree handles attachments
// itself.
constexpr const char* kMisplacedAttachment = "attachments belong to the tree's top level";
constexpr const char* kTooDeep = "nodes nested too deeply";
constexpr const char* kUnknownNodeType = "unknown node type";
// Belongs to the whole tree, so it is reported with id -1 and class 'behavior', like kNoRoot.
constexpr const char* kUnknownAgentClass = "unknown agent class";
// Raised for the second top-level item that is not an attachment.
constexpr const char* kOneRoot = "a tree has one root node";
constexpr const char* kNoRoot = "the tree has no root node";
// Event is the one attachment type BindTree accepts.
constexpr const char* kUnknownAttachment = "unknown attachment type";
// Compares the task names in the handlers' prototypes; parameters do not tell two handlers apart.
constexpr const char* kEventTwice = "event handled twice";
// Lists the names StatusFromName accepts, so the two must change together.
constexpr const char* kExpectedStatus = "expected BT_SUCCESS, BT_FAILURE, BT_INVALID or BT_RUNNING";
// {0} is the operand's role, such as 'the weight', {1} the wanted type and {2} the type found.
constexpr const char* kOperandType = "{0} must be {1}, is {2}";
// This and the next repeat the policy names that MakeParallel compares against.
constexpr const char* kFailurePolicy = "expected FAIL_ON_ONE or FAIL_ON_ALL";
constexpr const char* kSuccessPolicy = "expected SUCCEED_ON_ALL or SUCCEED_ON_ONE";
constexpr const char* kWeightChildren = "children of a probability selector are DecoratorWeight nodes";
// Raised after StatusFromName has taken the name, so BT_RUNNING and BT_INVALID end up here.
constexpr const char* kEndStatus = "an end node ends with BT_SUCCESS or BT_FAILURE";
constexpr const char* kUnknownComparison = "unknown comparison";
// {0} and {1} are the types of the left and right operand, {2} is the operator's name.
constexpr const char* kCannotCompare = "cannot compare {0} with {1} by {2}";
constexpr const char* kNotWritable = "the left side must be a property or a local";
// {0} is the type of the source, {1} that of the target.
constexpr const char* kCannotAssign = "cannot assign {0} to {1}";
constexpr const char* kUnknownOperator = "unknown operator";
constexpr const char* kComputeTarget = "compute needs a numeric left side";
// {0} is the type of the target.
constexpr const char* kComputeOperands = "operands do not fit {0}";
// {0} is the referenced tree, {1} the agent class it was written for.
constexpr const char* kSubtreeClass = "tree '{0}' is written for '{1}'";
// {1} is the task name from the call, not the one the tree has.
constexpr const char* kNoSuchTask = "tree '{0}' has no task '{1}'";
// Raised when a tree with task parameters is referenced without a Task property.
constexpr const char* kTaskArgsNeeded = "tree '{0}' needs task arguments";
// BindTree binds a root Task itself, so one that reaches BindNode is out of place.
constexpr const char* kMisplacedTask = "a task entry can only be a tree's root";
constexpr const char* kInvalidName = "invalid tree name";
constexpr const char* kCycle = "cyclic tree reference";
constexpr const char* kRefsTooDeep = "trees referenced too deeply";
constexpr const char* kMissingFile = "missing tree file";
constexpr const char* kMalformedFile = "malformed tree file ({0})";

// Why a tree file does not read.
constexpr const char* kXmlTooDeep = "nodes nested too deeply at {0}";
constexpr const char* kXmlBadId = "malformed id '{0}' of {1}";
constexpr const char* kXmlUnknownAttribute = "unknown attribute '{0}' of {1}";
constexpr const char* kXmlMissingClass = "missing class of {0}";
constexpr const char* kXmlText = "unexpected text in {0}";
constexpr const char* kXmlEmptyProperty = "empty {0}";
constexpr const char* kXmlUnknownElement = "unknown element {0}";
constexpr const char* kXmlRoot = "the root element is not <behavior>";
constexpr const char* kXmlVersion = "unsupported version '{0}'";
constexpr const char* kXmlAgentType = "missing agenttype of <behavior>";
constexpr const char* kXmlMalformed = "malformed XML: {0} at offset {1}";
constexpr const char* kXmlWhere = "<{0}> at offset {1}";
constexpr const char* kBinTruncated = "truncated {0} at offset {1}";
constexpr const char* kBinCount = "count of {0} exceeds the file at offset {1}";
constexpr const char* kBinTooDeep = "nodes nested too deeply at offset {0}";
constexpr const char* kBinFlags = "bad node flags at offset {0}";
constexpr const char* kBinMagic = "not a compiled tree file";
constexpr const char* kBinVersion = "unsupported version {0}";
constexpr const char* kBinTrailing = "trailing bytes at offset {0}";

// Event parameters that do not fit a handler.
constexpr const char* kEventArgCount = "{0} parameter(s) for {1}";
constexpr const char* kEventArgType = "parameter {0} is {1}, {2} expected";

// Registration mistakes.
constexpr const char* kClassTwoNames = "agent class registered under two names: {0}, {1}";
constexpr const char* kClassNameTaken = "two agent classes named {0}";
constexpr const char* kBaseNotRegistered = "the base of agent class {0} is not registered";
constexpr const char* kEnumNameTaken = "two enums named {0}";

}  // namespace Platform::BehaviorTree::Messages
