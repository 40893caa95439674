#pragma once
// Operand, call and prototype texts of tree nodes, bound against an agent class:
//   literals      12  -3  1.5  true  false  "text"  JudgeType::Perfect
//   members       BeatCount  Self.RoomAgent::BeatCount  Self.RoomAgent::SpawnMonsterGroup(1001)
//   locals        the parameters of the enclosing task or event handler, by name
//   prototypes    Self.RoomAgent::beatjudge_task(int beat, JudgeType judge)
#include <string>
#include <utility>
#include <vector>

#include "Tree.h"

namespace Platform::BehaviorTree::internal {

// A binding failure: why, and the text concerned.
struct BindError {
    std::string reason;
    std::string text;
};

constexpr size_t kMaxCallArgs = 8;

using LocalList = std::vector<std::pair<std::string, TypeRef>>;

struct Scope {
    const ClassInfo* cls = nullptr;
    const LocalList* locals = nullptr;
};

ExprPtr ParseExpression(const std::string& text, const Scope& scope);
// A member call (for actions); throws when the text is not a call.
ExprPtr ParseCall(const std::string& text, const Scope& scope);

struct Prototype {
    std::string name;
    LocalList params;
};
Prototype ParsePrototype(const std::string& text, const Scope& scope);

struct TaskCall {
    std::string name;
    std::vector<ExprPtr> args;
};
TaskCall ParseTaskCall(const std::string& text, const Scope& scope);

}  // namespace Platform::BehaviorTree::internal

namespace Platform::BehaviorTree::internal {
// Throws when the arguments do not fit the task's parameters.
void CheckTaskArgs(const std::vector<TypeRef>& params, const std::vector<ExprPtr>& args, const std::string& task,
                   const std::string& text);
}
