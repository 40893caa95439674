#pragma once
// Objects that are handed back to a pool instead of destroyed, and reused later.
#include "platform/Disposable.h"

namespace VantorEngine {

class IRecyclable : public virtual Platform::IDisposable {
public:
    // Puts the object back into a reusable, cleared state before it is pooled.
    virtual void Recycle() = 0;
};

}  // namespace VantorEngine
