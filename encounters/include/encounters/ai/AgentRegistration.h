#pragma once
// The agent classes, their members and the enums trees may use, made known to the runtime.
namespace Client {

// Registers (or registers again, which changes nothing) every agent class.
void RegisterTreeAgentClasses();

}  // namespace Client
