#pragma once

namespace Platform {

// An object with an explicit release of what it holds.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Platform
