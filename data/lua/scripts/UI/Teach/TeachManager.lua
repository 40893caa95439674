-- The tutorial's views, called by the tutorial room's tree: each logs that it is shown and is
-- remembered as the one on screen. The fade-in places the tutorial's fade camera, which goes
-- with the room (Close). The views the player acts on come with a hint of what to do.
local TeachManager = { current = nil }

require("Common.Global")

local Hints = {
    ShowMetronomeView = "Hit on the beat: two Perfect hits to go on",
    ShowSkillView = "Cast your profession skill",
}

local fade
-- Bumped by Close, so a fade camera that arrives after its room was left is dropped.
local generation = 0

local function Show(name)
    TeachManager.current = name
    print("TeachManager: " .. name)
    if Hints[name] then glb_ShowHint(Hints[name]) end
end

local function View(name)
    return function() Show(name) end
end

TeachManager.ShowMetronomeView = View("ShowMetronomeView")
TeachManager.ShowMoveView = View("ShowMoveView")
TeachManager.ShowRollView = View("ShowRollView")
TeachManager.ShowAttackView = View("ShowAttackView")
TeachManager.ShowSkillView = View("ShowSkillView")

function TeachManager.FadeIn()
    Show("FadeIn")
    -- The shell alone (without the game's classes) runs this pack too.
    local tools = VantorEngine and rawget(VantorEngine, "ResourceTools")
    if not tools then return end
    local mine = generation
    tools.LoadResourceGameObject("prefab/teach/fadein.ab", function(clone)
        if clone == nil then
            print("TeachManager: the fade camera could not be loaded")
        elseif mine ~= generation then
            Platform.Object.Destroy(clone)
        else
            fade = clone
            print("TeachManager: the fade camera " .. clone.name .. " is up")
        end
    end, false)
end

-- The tutorial room was left: no view stays up, the fade camera goes.
function TeachManager.Close()
    generation = generation + 1
    TeachManager.current = nil
    if fade then
        Platform.Object.Destroy(fade)
        fade = nil
    end
end

return TeachManager
