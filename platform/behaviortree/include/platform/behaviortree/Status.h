#pragma once
// Results of a tree, a node or one step.
#include <cstdint>

namespace Platform::BehaviorTree {

enum class Status : int32_t { Invalid = 0, Success = 1, Failure = 2, Running = 3 };

const char* StatusName(Status s);

}  // namespace Platform::BehaviorTree
