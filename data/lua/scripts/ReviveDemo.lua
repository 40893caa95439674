-- The hero falls once and comes back with half its hit points through revive template 1; the
-- revive sends the hero's battle snapshot to the server, once the login has ended.
local ReviveDemo = {}

local NetDemo = require("NetDemo")

local hero
local step

local AttributeType = { Hp = 2, MaxHp = 3 }

function ReviveDemo.Start(theHero)
    hero = theHero
    -- Hit points to fall from and to come back with.
    hero:ChangeVariableValue(AttributeType.MaxHp, 1200, 0, true, true)
    hero:ChangeHp(hero:GetVariableValue(AttributeType.MaxHp) - hero:GetVariableValue(AttributeType.Hp))
    hero:Suicide()
    step = "down"
    print("ReviveDemo: the hero falls")
end

function ReviveDemo.Tick(dt)
    if hero == nil or step == "done" then return end
    -- The revive's snapshot goes to the server, so it waits for the login's end.
    if step == "down" and hero.IsZombie and NetDemo.Ready() then
        hero:TryRevive(true, 1)
        step = "reviving"
    elseif step == "reviving" and not hero.IsDead then
        step = "done"
        print(string.format("ReviveDemo: the hero is back with %.0f HP", hero:GetVariableValue(AttributeType.Hp)))
    end
end

function ReviveDemo.Done()
    return step == "done"
end

return ReviveDemo
