#pragma once
// The sound test scene's one component: a column of buttons in the GUI pass, each of which
// logs its line and calls the sound facade. It starts nothing; whatever else runs in the scene
// must have started the facade.
#include "platform/Behaviour.h"

class AudioTest : public Platform::Behaviour {
public:
    void OnGUI() override;
};
