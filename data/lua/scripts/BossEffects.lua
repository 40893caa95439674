-- The boss room's lesser effects, told as they act, since the system logs none of them: the
-- shrine's ward the hero enters with (a heal, a rise in defence, a tint, its skills cooled, a
-- moment without collision, immunity to its next hit, two visual effects); the boss's roar, which
-- dispels the ward (the hero steps back as it goes), turns the hero about and shakes the boss
-- HUD; the boss's rage, which flashes over the screen, slows time and the special clock a moment
-- and summons a wisp; the hero's pulse, which breaks the boss's snare where it lies and draws on
-- it; the hero's throw, which stuns the boss.
local BossEffects = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")

BossEffects.Ward = 7201
-- The boss HUD's frame, the interface root the roar's shake finds its bar under.
local HudPath = "ui/bosshud/bosshud.ab"
-- The object of the rage's flash while it shows.
local FlashName = "ui_screen"
-- The effects the hero is told of that the room names, by effect type.
local Told = { [5] = "change HP", [15] = "cancel collision", [20] = "play unique GFX", [22] = "play GFX",
    [26] = "immune to the next damage", [27] = "overlay colour", [28] = "recovery cooling" }
-- The rage's first step down of the time scale, before its curve takes over.
local RageRatio = 0.8
local Defence = 12
local ChangeMp = 6

local hero, onEffect, onTimeScale, onSpecialTimeScale
local warded, defence, lastX, slowed, specialSlowed, metOn, bossStunned, lastYaw
local frame, bar, shaking, flashing, summons

local function X(c)
    return DemoRoom.Round(c:GetPosition().x)
end

local function Yaw()
    return DemoRoom.Round(hero:GetRotation().eulerAngles.y)
end

-- The room's module turned the hero itself.
function BossEffects.Faced()
    lastYaw = Yaw()
end

local function Say(text)
    print(string.format("[demo] beat %d: %s", BeatClock.Count(), text))
end

function BossEffects.Start(theHero)
    hero = theHero
    defence = hero:GetVariableValue(Defence)
    lastX, slowed, specialSlowed, metOn, bossStunned = X(hero), false, false, nil, false
    lastYaw = Yaw()
    onEffect = function(e)
        local kind = e.Type
        if kind == ChangeMp then
            -- Only a sub-caster broken by the hero's pulse gives the hero magic points here; the
            -- break repeats on every frame one is in reach, so it is told once a beat.
            if metOn == BeatClock.Count() then return end
            metOn = BeatClock.Count()
            Say("the hero's pulse breaks the boss's sub-caster (break sub-caster) and draws on it (change MP)")
        elseif Told[kind] then
            Say(string.format("the ward acts on the hero (%s), %s HP", Told[kind],
                DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.Hp))))
        end
    end
    hero.OnRecieveEffect = hero.OnRecieveEffect + onEffect
    onTimeScale = function(scale)
        if scale >= 1 then
            if slowed then Say("time runs at its usual pace again") end
            slowed = false
        elseif not slowed then
            slowed = true
            Say(string.format("the rage slows time to %s (%s)", DemoRoom.Round(scale),
                math.abs(scale - RageRatio) < 1e-6 and "change time scale" or "time scale"))
        elseif slowed == true and math.abs(scale - RageRatio) >= 1e-6 then
            -- The rage's curve, right after the step.
            slowed = "curve"
            Say(string.format("the rage's curve takes time to %s (time scale)", DemoRoom.Round(scale)))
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
    frame, bar, shaking, flashing, summons = nil, nil, false, false, 0
    VantorEngine.ResourceTools.LoadResourceGameObjectByPool(HudPath, function(clone)
        frame = clone
        bar = clone.transform:Find("BossHud"):GetComponent("Manifest"):GetItem("Bar")
        print(string.format("[demo] the boss HUD's frame %s spawned from the pool of %s", clone.name, HudPath))
    end, false)
    hero:GetBuffProcessor():AddBuff(BossEffects.Ward, hero, 60)
    warded = true
end

-- `boss`: the boss while it is in the room, else nil.
function BossEffects.Tick(boss)
    local stun = boss ~= nil and not boss.IsDead and boss:IsStun()
    if stun and not bossStunned then Say("the hero's throw stuns the boss (stun)") end
    bossStunned = stun
    local list = boss ~= nil and boss._summoners or nil
    local n = list ~= nil and #list or 0
    if n > summons then
        Say(string.format("the rage summons a wisp beside the boss (summon), %d with it now", n))
    end
    summons = n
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
    if bar ~= nil then
        local x = bar.transform.localPosition.x
        if x ~= 0 and not shaking then
            shaking = true
            Say(string.format("the roar shakes the boss HUD's bar to x %s (UI damp)", DemoRoom.Round(x)))
        elseif x == 0 and shaking then
            shaking = false
            Say("the boss HUD's bar is still again")
        end
    end
    local flash = Platform.GameObject.Find(FlashName) ~= nil
    if flash ~= flashing then
        flashing = flash
        Say(flash and "the rage flashes over the screen (screen effect)" or "the rage's flash is over")
    end
    local yaw = Yaw()
    if yaw ~= lastYaw then
        Say(string.format("the roar turns the hero about (turnaround), from yaw %s to %s", lastYaw, yaw))
        lastYaw = yaw
    end
end

function BossEffects.Stop()
    hero.OnRecieveEffect = hero.OnRecieveEffect - onEffect
    Client.GameUtility.UnregisterGlobalTimeScaleListener(onTimeScale)
    Client.GameUtility.UnregisterSpecialTimeScaleListener(onSpecialTimeScale)
    if warded then hero:GetBuffProcessor():RemoveBuff(BossEffects.Ward, false, false) end
    if frame ~= nil then
        VantorEngine.ResourceTools.RecycleGameObjectByPool(HudPath, frame, false)
        print(string.format("[demo] the boss HUD's frame recycled into the pool of %s", HudPath))
    end
    frame, bar = nil, nil
    warded = false
end

return BossEffects
