/*
 * Builds a text file path in the persistent data folder, separate for each userName.
 */
#include "encounters/DropLocalConfig.h"

#include "platform/Application.h"

namespace Client::Drop {

std::string DropLocalConfig::Path() const {
    return Platform::Application::persistentDataPath() + "/droplocalconfig__" + userName + ".txt";
}

}  // namespace Client::Drop
