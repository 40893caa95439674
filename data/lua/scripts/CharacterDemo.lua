-- The hero's road through the demo: spawned through the character API, it walks 10 units along
-- x, falls once and comes back; then the tutorial room, the battle room on the beat clock, the
-- room's reward and way out, and the settlement.
local CharacterDemo = {}

local BeatClock = require("BeatClock")
local ReviveDemo = require("ReviveDemo")
local BattleDemo = require("BattleDemo")
local RoomExitDemo = require("RoomExitDemo")
local TeachDemo = require("TeachDemo")

local hero
local state
local sent = false

function CharacterDemo.Start()
    -- The shell alone (without the game's classes) runs this pack too.
    local singleton = VantorEngine.Singleton_Client_Character_CharacterManager
    if not singleton then return end
    local manager = singleton.Instance
    hero = manager:Spawn()
    local ok = Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,
        Client.Skill.CampType.Self)
    if not ok then
        print("CharacterDemo: the hero's data template is missing")
        hero = nil
        return
    end
    manager.Role = hero
    state = "walking"
    print(string.format("CharacterDemo: hero %d spawned at x %.2f", hero.ID, hero:GetPosition().x))
end

-- Over once the settlement is logged (at once without a hero).
function CharacterDemo.Done()
    return hero == nil or state == "done"
end

local function Walk()
    -- The hero leaves its default state on its first tick, so the move is sent once it idles.
    if not sent and hero:IsIdle() then
        sent = hero:FSMMoveTo(Platform.Vector3.New(10, 0, 0), 1)
        print("CharacterDemo: move sent: " .. tostring(sent))
    elseif sent and hero:IsIdle() then
        print(string.format("CharacterDemo: hero stands at x %.2f", hero:GetPosition().x))
        ReviveDemo.Start(hero)
        state = "reviving"
    end
end

local function EnterBattle()
    BattleDemo.Start(hero, Client.RunOptions.Seed)
    state = "fighting"
end

local Steps = {
    walking = Walk,
    reviving = function()
        if not ReviveDemo.Done() then return end
        -- The clock beats from the tutorial room on; the tutorial judges its own beats.
        BeatClock.Start(Client.RunOptions.Seed)
        TeachDemo.Start(hero)
        state = "tutorial"
    end,
    tutorial = function(dt)
        TeachDemo.Tick(dt)
        if TeachDemo.Done() then EnterBattle() end
    end,
    fighting = function(dt)
        BattleDemo.Tick(dt)
        if not BattleDemo.Cleared() then return end
        RoomExitDemo.Start(hero, 1, 101)
        state = "leaving"
    end,
    leaving = function(dt)
        RoomExitDemo.Tick(dt)
        if not RoomExitDemo.Done() then return end
        BattleDemo.Settle(RoomExitDemo.Drops(), RoomExitDemo.ExitId())
        state = "done"
    end,
}

function CharacterDemo.Tick(dt)
    if hero == nil then return end
    BeatClock.Tick(dt)
    ReviveDemo.Tick(dt)
    local step = Steps[state]
    if step then step(dt) end
end

return CharacterDemo
