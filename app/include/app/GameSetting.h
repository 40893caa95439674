#pragma once
// Device tiering and graphics settings. Until they land there are no settings to apply.
#include "engine/Singleton.h"

namespace Client {

class GameSetting : public VantorEngine::Singleton<GameSetting> {
public:
    void InitSettings() {}

private:
    friend class VantorEngine::Singleton<GameSetting>;
    GameSetting() = default;
};

}  // namespace Client
