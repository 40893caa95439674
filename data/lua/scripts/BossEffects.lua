-- The boss room's lesser effects, told as they act, since the system logs none of them: the
-- shrine's ward the hero enters with (a heal, a rise in defence, a tint, its skills cooled, a moment
-- without collision, immunity to its next hit), the boss's roar that dispels the ward (the hero
-- steps back as it goes), and the boss's rage, which slows time and the special clock a moment.
local BossEffects = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")

BossEffects.Ward = 7201
-- The effects the hero is told of that the room names, by effect type.
local Told = { [5] = "change HP", [15] = "cancel collision", [26] = "immune to the next damage", [27] = "overlay colour",
    [28] = "recovery cooling" }
local Defence = 12

local hero, onEffect, onTimeScale, onSpecialTimeScale
local warded, defence, lastX, slowed, specialSlowed

local function X(c)
    return DemoRoom.Round(c:GetPosition().x)
end

local function Say(text)
    print(string.format("[demo] beat %d: %s", BeatClock.Count(), text))
end

function BossEffects.Start(theHero)
    hero = theHero
    defence = hero:GetVariableValue(Defence)
    lastX, slowed, specialSlowed = X(hero), false, false
    onEffect = function(e)
        local kind = e.Type
        if Told[kind] then
            Say(string.format("the ward acts on the hero (%s), %s HP", Told[kind],
                DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.Hp))))
        end
    end
    hero.OnRecieveEffect = hero.OnRecieveEffect + onEffect
    onTimeScale = function(scale)
        if scale < 1 and not slowed then
            slowed = true
            Say(string.format("the rage slows time to %s (time scale)", DemoRoom.Round(scale)))
        elseif scale >= 1 and slowed then
            slowed = false
            Say("time runs at its usual pace again")
        end
    end
    Client.GameUtility.RegisterGlobalTimeScaleListener(onTimeScale)
    onSpecialTimeScale = function(scale)
        if (scale < 1) ~= specialSlowed then
            specialSlowed = scale < 1
            Say(string.format("the special clock runs at %s (special time scale)", DemoRoom.Round(scale)))
        end
    end
    Client.GameUtility.RegisterSpecialTimeScaleListener(onSpecialTimeScale)
    hero:GetBuffProcessor():AddBuff(BossEffects.Ward, hero, 60)
    warded = true
end

function BossEffects.Tick()
    local now = hero:GetVariableValue(Defence)
    if now ~= defence then
        Say(string.format("the hero's defence goes from %s to %s (change status)", DemoRoom.Number(defence),
            DemoRoom.Number(now)))
        defence = now
    end
    if warded and not hero:GetBuffProcessor():HasBuff(BossEffects.Ward) then
        warded = false
        Say(string.format("the roar dispels the hero's ward (remove buff); it steps back from x %s to x %s (blink)",
            lastX, X(hero)))
    end
    lastX = X(hero)
end

function BossEffects.Stop()
    hero.OnRecieveEffect = hero.OnRecieveEffect - onEffect
    Client.GameUtility.UnregisterGlobalTimeScaleListener(onTimeScale)
    Client.GameUtility.UnregisterSpecialTimeScaleListener(onSpecialTimeScale)
    if warded then hero:GetBuffProcessor():RemoveBuff(BossEffects.Ward, false, false) end
    warded = false
end

return BossEffects
