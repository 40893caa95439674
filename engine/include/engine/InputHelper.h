#pragma once
// The engine's three standard virtual input axes.
namespace VantorEngine {

class InputHelper {
public:
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* VERTICAL = "Vertical";
    static constexpr const char* JUMP = "Jump";

    static float GetAxisHorizontal();
    static float GetAxisVertical();
    static float GetAxisJump();
};

}  // namespace VantorEngine
