/*
 * Reads the horizontal, vertical and jump axes from the platform input, each under its fixed axis
 * name.
 */
#include "engine/InputHelper.h"

#include "platform/Input.h"

namespace VantorEngine {

float InputHelper::GetAxisHorizontal() { return Platform::Input::GetAxis(HORIZONTAL); }
float InputHelper::GetAxisVertical() { return Platform::Input::GetAxis(VERTICAL); }
float InputHelper::GetAxisJump() { return Platform::Input::GetAxis(JUMP); }

}  // namespace VantorEngine
