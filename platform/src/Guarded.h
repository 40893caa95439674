#pragma once
// Engine callbacks into game code: a failure is logged and the engine carries on.
#include <exception>

#include "platform/EngineConsole.h"

namespace Platform::detail {

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineConsole::LogException(e);
    }
}

}  // namespace Platform::detail
