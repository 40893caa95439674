#pragma once
// Visual effects and full-screen effects. The render-texture manager is its own header.
#include "presentation/TargetTextureManager.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/hud/ScreenEffectManager.h"
