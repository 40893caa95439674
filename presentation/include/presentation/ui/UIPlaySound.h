#pragma once
// A component that asks for a 2D interface sound: on a pointer click, enter or exit, or when
// it is activated or deactivated, as its trigger says. The game subscribes the audio facade's
// Play2DSound to the static event at start and removes it at release.
#include <string>

#include "platform/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace VantorEngine {

class UIPlaySound : public Platform::Component,
                    public Platform::IPointerClickHandler,
                    public Platform::IPointerEnterHandler,
                    public Platform::IPointerExitHandler {
public:
    enum class Trigger { PointerClick = 0, PointerEnter = 1, PointerExit = 2, Enable = 3, Disable = 4 };

    Trigger trigger = Trigger::PointerClick;
    std::string Event;

    static Platform::Event<const std::string&>& Play2DSound();

    void OnEnable() override { PlayOn(Trigger::Enable); }
    void OnDisable() override { PlayOn(Trigger::Disable); }
    void OnPointerClick(Platform::PointerEventData&) override { PlayOn(Trigger::PointerClick); }
    void OnPointerEnter(Platform::PointerEventData&) override { PlayOn(Trigger::PointerEnter); }
    void OnPointerExit(Platform::PointerEventData&) override { PlayOn(Trigger::PointerExit); }

private:
    void PlayOn(Trigger when) const;
};

}  // namespace VantorEngine
