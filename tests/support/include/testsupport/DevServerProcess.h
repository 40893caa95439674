#pragma once
// Tests start the development server through the same process runner as the client's runner.
#include "devserver/DevServerProcess.h"

namespace TestSupport {
using DevServerProcess = DevServer::DevServerProcess;
}  // namespace TestSupport
