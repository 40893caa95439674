#pragma once
// A host callback handed to a script, which calls it back ("Call").
#include <functional>

#include "platform/Event.h"

namespace Client {

class Action_LuaFunction {
public:
    using Action = Platform::Delegate<void()>;
    Action_LuaFunction() = default;
    explicit Action_LuaFunction(Action action) : _action(std::move(action)) {}
    // Invokes the callback when one is set.
    void Call() const {
        if (_action) _action();
    }

    Action _action;
};

}  // namespace Client
