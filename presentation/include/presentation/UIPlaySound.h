#pragma once
// Interface sound components raise this with a sound event name.
#include <string>

#include "platform/Event.h"

namespace Client {

struct UIPlaySound {
    static Platform::Event<const std::string&>& Play2DSound() {
        static auto* event = new Platform::Event<const std::string&>();
        return *event;
    }
};

}  // namespace Client
