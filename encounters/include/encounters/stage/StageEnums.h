#pragma once
// The room kinds of the room template (generated with the static data) and the judgements of
// one beat.
#include <cstdint>

#include "staticdata/Enums.h"

namespace Client {

enum class JudgeType : int32_t { None = 0, Invalid = 1, GoodMinus = 2, Perfect = 3, GoodPlus = 4, Pass = 5 };

}  // namespace Client
