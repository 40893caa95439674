#pragma once
// One call that puts every per-process counter and scratch list of characters and skills back
// to its start state, for tests and sandboxes. Each combat class with static state adds its
// ResetForTests() here.
namespace Client {

void CombatReset();

}  // namespace Client
