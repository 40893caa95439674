#include "engine/CoroutineManager.h"

namespace VantorEngine {

void CoroutineManager::Tick() {}

}  // namespace VantorEngine
