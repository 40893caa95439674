#pragma once
// The off-screen indicators and the settlement bridge.
#include "presentation/hud/IndicationManager.h"
#include "presentation/hud/SettlementManager.h"
