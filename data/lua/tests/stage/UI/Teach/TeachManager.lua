-- Records the tutorial views it is asked for in `shown`; ShowSkillView is left out so that a
-- missing view can be seen skipped (tests may add it later).
local TeachManager = { shown = {} }

local function view(name)
    return function() TeachManager.shown[#TeachManager.shown + 1] = name end
end

TeachManager.ShowMetronomeView = view("ShowMetronomeView")
TeachManager.ShowMoveView = view("ShowMoveView")
TeachManager.ShowRollView = view("ShowRollView")
TeachManager.ShowAttackView = view("ShowAttackView")
TeachManager.FadeIn = view("FadeIn")
TeachManager.view = view

return TeachManager
