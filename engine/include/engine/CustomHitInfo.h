#pragma once
// Three integers a script tags a scene object with, found again by ray casts.
#include <cstdint>

namespace VantorEngine {

class CustomHitInfo {
public:
    std::int32_t ID() const { return id_; }
    std::int32_t Type() const { return type_; }
    std::int32_t Param() const { return param_; }

    void Reset(std::int32_t id, std::int32_t type, std::int32_t param = 0) {
        id_ = id;
        type_ = type;
        param_ = param;
    }

private:
    std::int32_t id_ = 0;
    std::int32_t type_ = 0;
    std::int32_t param_ = 0;
};

}  // namespace VantorEngine
