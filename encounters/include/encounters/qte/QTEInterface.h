#pragma once
// The scripts' entry to the face-off: they call Stop when the duel's outcome is decided.
#include "encounters/QTEManager.h"

namespace Client {

class QTEInterface {
public:
    static void Stop(bool bWin) { QTEManager::Instance().Stop(bWin); }
};

}  // namespace Client
