#pragma once
// The fixtures store a preference: the benchmarks keep the application folders in the process's
// own temporary folder, out of the working folder.
#include "platform/Application.h"
#include "../BenchTemp.h"

namespace CombatBench {

inline void UseTempRoot() { Platform::Application::SetRoot(BenchTemp::File("root")); }

}  // namespace CombatBench
