#include "network/NetManager.h"

#include "engine/Console.h"

namespace Client {

void NetManager::Release() {
    VantorEngine::Console::Log("NetWork: release");
    inited_ = false;
}

}  // namespace Client
