#pragma once
// The effect classes of the camera, the screen, the time scale, sound and visual effects.
// Their rules land with the camera and screen effects; until then each runs its timers like
// any effect of its base and acts on nobody.
#include "skills/Effect.h"

namespace Client::Skill {

class DampEffect : public Effect {};
class CutFrameEffect : public Effect {};
class UIDampEffect : public CollectableEffect {};
class SkillScreenEffect : public CollectableEffect {};
class TimeScaleEffect : public CollectableEffect {};
class SpecialTimeScaleEffect : public CollectableEffect {};
class CameraZoomEffect : public CollectableEffect {};
class PlayUniqueGFXEffect : public CollectableEffect {};
class PlaySFXEffect : public CollectableEffect {};
class PlayGFXEffect : public CollectableEffect {};
class RadialBlurEffect : public CollectableEffect {};
class InvertColorEffect : public CollectableEffect {};
class ChangeTimeScaleEffect : public CollectableEffect {};

}  // namespace Client::Skill
