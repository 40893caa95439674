#pragma once
// The runtime's log texts.
namespace Platform::BehaviorTree::Messages {

// {0} tree, {1} node id, {2} node class, {3} reason, {4} the text concerned
constexpr const char* kLoadNodeError = "BehaviorTree: cannot load tree '{0}': node {1} ({2}): {3}: '{4}'";
// {0} tree, {1} reason
constexpr const char* kLoadTreeError = "BehaviorTree: cannot load tree '{0}': {1}";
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
constexpr const char* kDivideByZero = "integer division by zero";
constexpr const char* kReentrantStep = "BehaviorTree: a step of tree '{0}' was asked for inside its own step";
// {0} tree, {1} steps
constexpr const char* kStepCap = "BehaviorTree: tree '{0}' still running after {1} steps";

}  // namespace Platform::BehaviorTree::Messages
