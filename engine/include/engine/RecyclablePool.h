#pragma once
// The pool of free recyclable objects of one class or one name; a full pool disposes its
// newest free object to make room.
#include <memory>

#include "engine/IRecyclable.h"
#include "engine/Pool.h"

namespace VantorEngine {

class RecyclablePool final : public Pool<std::shared_ptr<IRecyclable>> {
public:
    static constexpr int DefaultMaxSize = 128;
    RecyclablePool() : Pool(DefaultMaxSize) {}

    void Destroy() override {
        while (!_stack.empty()) {
            auto item = std::move(_stack.back());
            _stack.pop_back();
            if (item) item->Dispose();
        }
    }

protected:
    void DestroyItem(std::shared_ptr<IRecyclable>& item) override { item->Dispose(); }
    std::shared_ptr<IRecyclable> CreateItem() override { return nullptr; }
};

}  // namespace VantorEngine
