-- The hero's road through the demo: spawned through the character API, it walks 10 units along
-- x, falls once and comes back; then the tutorial room and the road's fight rooms on the beat
-- clock, each asked of the server before it is entered, with its reward and way out and the
-- battle save sent as it is left; then the settlement, one line per room.
local CharacterDemo = {}

local BeatClock = require("BeatClock")
local ReviveDemo = require("ReviveDemo")
local BattleDemo = require("BattleDemo")
local RoomExitDemo = require("RoomExitDemo")
local TeachDemo = require("TeachDemo")
local BossDemo = require("BossDemo")
local ShopDemo = require("ShopDemo")
local CorridorDemo = require("CorridorDemo")
local RoomSwitch = require("RoomSwitch")
local NetDemo = require("NetDemo")
local SceneDemo = require("SceneDemo")
local DemoRoom = require("DemoRoom")
local Hud = require("UI.Hud.HudManager")
local SettlementScreen = require("UI.Settlement.SettlementManager")

-- The road's fight rooms, in order.
local Rooms = { CorridorDemo, BattleDemo, ShopDemo, BossDemo }

local hero
local state
local sent = false
-- The road's room being fought or left, by its index in Rooms.
local current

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
    Hud.Start(hero)
    state = "walking"
    print(string.format("CharacterDemo: hero %d spawned at x %.2f", hero.ID, hero:GetPosition().x))
end

-- Over once the settlement is logged (at once without a hero).
function CharacterDemo.Done()
    return hero == nil or (state == "done" and SettlementScreen.Done())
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

-- The room is entered once its switch has preloaded.
local function Enter(index)
    current = index
    RoomSwitch.Begin(Rooms[current].RoomId)
    state = "switching"
end

local function Settlement()
    local screen = {}
    for _, room in ipairs(Rooms) do
        print(room.SettlementLine(Client.RunOptions.Seed))
        screen[#screen + 1] = { id = room.RoomId, counts = DemoRoom.Of(room.RoomId).counts }
    end
    SettlementScreen.Show(screen)
    state = "done"
end

local Steps = {
    walking = Walk,
    reviving = function()
        if not ReviveDemo.Done() or not NetDemo.AskRoom(TeachDemo.RoomId) then return end
        -- The clock beats from the tutorial room on; the tutorial judges its own beats.
        BeatClock.Start(Client.RunOptions.Seed)
        RoomSwitch.Begin(9901, false, true)
        TeachDemo.Start(hero)
        SceneDemo.Enter(9901, hero)
        state = "tutorial"
    end,
    tutorial = function(dt)
        if not TeachDemo.Done() then TeachDemo.Tick(dt) end
        if not TeachDemo.Done() then return end
        -- The tutorial's scenery goes once, however long the room's answer takes.
        SceneDemo.Exit()
        if NetDemo.AskRoom(Rooms[1].RoomId) then Enter(1) end
    end,
    fighting = function(dt)
        local room = Rooms[current]
        room.Tick(dt)
        -- The way out is shown once the hero stands still after its last move of the fight.
        if not room.Cleared() or hero.IsAutoMoving or hero:IsCastingSkill() then return end
        RoomExitDemo.Start(hero, 1, room.RoomId, room.ExitCells)
        state = "leaving"
    end,
    leaving = function(dt)
        RoomExitDemo.Tick(dt)
        if not RoomExitDemo.Done() then return end
        Rooms[current].Settle(RoomExitDemo.Drops(), RoomExitDemo.ExitId())
        SceneDemo.Exit()
        VantorEngine.Singleton_Client_RoleBattleSaveManager.Instance:SaveBattleData()
        print(string.format("[demo] battle save sent on leaving room %d", Rooms[current].RoomId))
        if current == #Rooms then return Settlement() end
        -- The server's copy of the save comes back with the next exchange, before the next room.
        state = "between"
    end,
    between = function()
        if NetDemo.AskRoom(Rooms[current + 1].RoomId) then Enter(current + 1) end
    end,
    switching = function()
        if not RoomSwitch.Ready() then return end
        Rooms[current].Start(hero)
        SceneDemo.Enter(Rooms[current].RoomId, hero)
        state = "fighting"
    end,
}

function CharacterDemo.Tick(dt)
    if hero == nil then return end
    BeatClock.Tick(dt)
    SceneDemo.Tick(dt)
    ReviveDemo.Tick(dt)
    local step = Steps[state]
    if step then step(dt) end
    -- After the room's step, so a room's last hit is on the HUD before its end is logged.
    Hud.Tick()
end

return CharacterDemo
