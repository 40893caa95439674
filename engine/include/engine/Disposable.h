#pragma once
// Engine-layer objects that hold resources and are released explicitly, exactly once, and the
// use count of shared ones. The count never disposes by itself: its owner reads it and decides.
#include <memory>

#include "platform/Disposable.h"

namespace VantorEngine {

class IIsDisposed {
public:
    virtual ~IIsDisposed() = default;
    virtual bool IsDisposed() const = 0;
};

class IReferenceCounter {
public:
    virtual ~IReferenceCounter() = default;
    virtual int GetReferenceCount() const = 0;
};

// The disposable interface is a virtual base, so a class may also implement other interfaces
// that extend it (recyclable objects) and still have this one Dispose.
class Disposable : public virtual IIsDisposed, public virtual Platform::IDisposable {
public:
    bool IsDisposed() const final { return _isDisposed; }

    // Runs _DoDispose once; the object counts as disposed even when that fails (the failure
    // then reaches the caller). Later calls do nothing until Reset.
    void Dispose() final {
        if (_isDisposed) return;
        try {
            _DoDispose(false);
        } catch (...) {
            _isDisposed = true;
            throw;
        }
        _isDisposed = true;
    }

    // Makes the object disposable again (pooled objects that are reused).
    virtual void Reset() { _isDisposed = false; }

protected:
    Disposable() = default;
    virtual void _DoDispose(bool isManualDisposing) = 0;

private:
    bool _isDisposed = false;
};

class ReferenceCounter : public Disposable, public virtual IReferenceCounter {
public:
    int GetReferenceCount() const final { return _referenceCount; }
    bool IsDisposable() const { return _referenceCount == 0; }
    void AddReference() { ++_referenceCount; }
    void RemoveReference() { --_referenceCount; }

protected:
    ReferenceCounter() = default;

private:
    int _referenceCount = 0;
};

class IDisposableExtension {
public:
    static void DisposeEx(Platform::IDisposable* disposable) {
        if (disposable) disposable->Dispose();
    }
    template <class T>
    static void DisposeEx(const std::shared_ptr<T>& disposable) {
        if (disposable) disposable->Dispose();
    }
};

}  // namespace VantorEngine
