#pragma once
// The per-user drop settings. Until drops land no room drop data is ever recorded, so what is
// saved at release is an empty record.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Singleton.h"

namespace Client::Drop {

class DropLocalConfig : public VantorEngine::Singleton<DropLocalConfig> {
public:
    // Persistent data folder + "/droplocalconfig__" + user name + ".txt".
    std::string Path() const;
    // Room entry and exit; until drops land they record nothing.
    void OnEnterRoom(int stageId, int roomId, bool isPassed) {}
    void OnExitRoom() {}
    // The room drop data of the current stage.
    nlohmann::json _droproomdata = nlohmann::json::object();
    std::string userName;

private:
    friend class VantorEngine::Singleton<DropLocalConfig>;
    DropLocalConfig() = default;
};

}  // namespace Client::Drop
