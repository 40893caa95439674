/*
 * Builds the running state of a bound tree for one agent. The constructor creates the root task
 * and a task per handler in one arena, with default values for their locals, and Reset returns the
 * tasks to their starting state.
 */
#include "Tree.h"

#include <cassert>

namespace Platform::BehaviorTree::internal {

const BoundTree* BoundTree::FindRef(const std::string& refName) const {
    for (const auto& r : refs)
        if (r->name == refName) return r.get();
    return nullptr;
}

std::vector<Value> DefaultLocals(const std::vector<TypeRef>& types) {
    std::vector<Value> v;
    v.reserve(types.size());
    for (const auto& t : types) v.push_back(Value::Default(t));
    return v;
}

void* TaskArena::Allocate(size_t size, size_t align) {
    constexpr size_t kFirstBlock = 1024, kLargestBlock = 16384;
    // Offsets are aligned within a block, and a block is aligned for any fundamental type.
    assert(align <= alignof(std::max_align_t));
    // Rounds up to the alignment: used_ 10 with align 8 gives 16.
    size_t at = (used_ + align - 1) & ~(align - 1);
    if ((blocks_.empty() && !first_) || at + size > capacity_) {
        // Heap blocks start at 1024 bytes and double up to 16384; a larger request gets a block of
        // its own size.
        size_t grown = blocks_.empty() ? kFirstBlock : std::min(capacity_ * 2, kLargestBlock);
        capacity_ = std::max(grown, size + align);
        // Earlier blocks are kept, so tasks already made never move.
        blocks_.push_back(std::make_unique<std::byte[]>(capacity_));
        used_ = 0;
        at = 0;
    }
    used_ = at + size;
    return (blocks_.empty() ? first_ : blocks_.back().get()) + at;
}

TreeInstance::TreeInstance(std::shared_ptr<const BoundTree> t) : tree(std::move(t)) {
    root = tree->root->CreateTask(arena);
    locals = DefaultLocals(tree->locals);
    for (const auto& h : tree->handlers) handlers.push_back({h.body->CreateTask(arena), DefaultLocals(h.params)});
}

// Locals keep their current values.
void TreeInstance::Reset() {
    root->Reset();
    for (auto& h : handlers) h.task->Reset();
    activeHandler = -1;
}

}  // namespace Platform::BehaviorTree::internal
