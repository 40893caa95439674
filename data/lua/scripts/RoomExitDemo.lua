-- The cleared room's reward and way out: the exit is put up (three cells to the hero's right
-- unless the room says otherwise), a drop flies in with its icon and a treasure box appears; once
-- the drop has landed the hero walks the room one cell per cast of its move skill, picks up
-- whatever the grid reports in its cell (left first, where the drops are placed) and leaves
-- through the exit.
local RoomExitDemo = {}

local Interaction = require("UI.Interaction.InteractionManager")
local NetDemo = require("NetDemo")
local DropDust = require("DropDust")

local MoveSkill = 1100
-- One cast of the move skill covers one cell of the room's grid (SceneConfig.GridLength).
local CellLength = 2
local ExitId = "2"
local ExitCells = 3
local DropPath = "prefab/drop/drop_item.ab"
local BoxPath = "prefab/drop/treasurebox.ab"
local ExitPath = "prefab/transfer/exit.ab"
local DropIcon = "icon/drop_d1.ab"
-- The drop's flight: from above the hero, after a short wait, in an arc onto its cell.
local FlyHeight, FlyOffsetY, FlyTime, FlyWait = 4, 2, 0.5, 0.25
local ItemType = { Drop = 1, Transfer = 2 }
local DropCount = 2
-- Bounds of the walk: steps in all, and seconds one step may take.
local MaxSteps = 40
local MaxStepTime = 2

local hero, stageId, roomId
local exitX
local state
local clock, stepClock, refusedFor
local steps, picked
local direction, targetX, seenReports
local exitTaken

local function Cell(x)
    -- As the grid does: away from zero to a whole number, then truncated after the division.
    local whole = x < 0 and math.floor(x) or math.ceil(x)
    local cell = whole / CellLength
    return cell < 0 and math.ceil(cell) or math.floor(cell)
end

local function Fail(why)
    state = "failed"
    DropDust:Stop()
    print("[demo] the hero gave up on the way out: " .. why)
end

-- `stage` and `room` default to the demo's battle room; `exitCells`, how many cells from the
-- hero's the exit stands (negative: to its left), to three.
function RoomExitDemo.Start(theHero, stage, room, exitCells)
    hero, stageId, roomId = theHero, stage or 1, room or 101
    clock, steps, picked = 0, 0, 0
    direction, exitTaken = -1, nil
    local pos = hero:GetPosition()
    -- The exit first, so the drops' automatic placement keeps off its cell.
    exitX = (Cell(pos.x) + (exitCells or ExitCells)) * CellLength
    Client.Transfer.TransferInterface.SpawnTransferItem(ExitId, ExitPath, false, Platform.Vector3.New(exitX, 0, 0),
        Platform.Vector3.New(0, -90, 0))
    local drops = Client.Drop.DropInterface
    drops.SpawnFlyDropItemIcon("d1", DropPath, DropIcon, Platform.Vector3.New(pos.x, FlyHeight, pos.z), FlyOffsetY,
        FlyTime, FlyWait)
    drops.SpawnDropItem("treasurebox", BoxPath, 1)
    drops.SetRewardCount(1)
    print(string.format("[demo] exit %s stands at x %.2f; drop d1 flies in, the treasure box appears", ExitId, exitX))
    state = "landing"
end

local function TakeExit()
    exitTaken = ExitId
    print(string.format("[demo] exit %s taken at x %.2f after %d steps", ExitId, hero:GetPosition().x, steps))
    DropDust:Stop()
    Client.Drop.DropInterface.DestroyAllDropItems()
    Client.Transfer.TransferInterface.DestroyAllTransferItems()
    Client.AIInterface.OnExitRoom(stageId, roomId, false)
    state = "done"
end

-- What the grid reported for the cell the hero has arrived in; false while no report has been
-- made since the arrival.
local function ActOnCell()
    if Interaction.reports <= seenReports then return false end
    seenReports = Interaction.reports
    local type, id = Interaction.type, Interaction.id
    if type == ItemType.Drop then
        Client.Drop.DropInterface.DestroyDropItem(id)
        picked = picked + 1
        if id == "treasurebox" then Client.Drop.DropInterface.SetRewardCount(0) end
        print(string.format("[demo] picked up %s at x %.2f", id, hero:GetPosition().x))
        DropDust:Show(hero:GetPosition(), "for the pick-up of " .. id)
        NetDemo.ClaimDrop(roomId, id)
    elseif type == ItemType.Transfer and id == ExitId then
        TakeExit()
    end
    return true
end

-- A refused cast (the hero still busy after the fight) is tried again each frame, for a while.
local function Step(dt)
    if steps >= MaxSteps then return Fail(string.format("no exit within %d steps", MaxSteps)) end
    local stage = VantorEngine.Singleton_StageUtility.Instance
    local pos = hero:GetPosition()
    -- Leftwards until both drops are in hand or the room's left end, then on to the exit.
    if direction < 0 and pos.x - CellLength < stage.LeftBorder + CellLength then
        direction = 1
    elseif direction < 0 and picked >= DropCount and exitX > pos.x then
        direction = 1
    end
    hero:LookAt(Platform.Vector3.New(pos.x + direction * CellLength, pos.y, pos.z))
    local result = hero:CastSkill(MoveSkill, false)
    if result ~= Client.Character.CastSkillResult.Success then
        refusedFor = refusedFor + dt
        if refusedFor > MaxStepTime then Fail("the move skill was refused: " .. tostring(result)) end
        return
    end
    steps = steps + 1
    targetX = pos.x + direction * CellLength
    stepClock = 0
    state = "stepping"
end

local function Arrived()
    if hero.IsAutoMoving or hero:IsCastingSkill() then return false end
    return math.abs(hero:GetPosition().x - targetX) < 0.05
end

function RoomExitDemo.Tick(dt)
    DropDust:Tick(dt)
    if state == "landing" then
        -- The grid offers the drop only once it has landed, at the end of its flight. The drop's
        -- clock has seen the frames before this one (the scripts tick before the items).
        if clock < FlyWait + FlyTime then
            clock = clock + dt
            return
        end
        print("[demo] drop d1 landed")
        seenReports = Interaction.reports
        state = "looking"
    end
    if state == "looking" and ActOnCell() and state == "looking" then
        state, refusedFor = "ready", 0
    end
    if state == "ready" then
        Step(dt)
    elseif state == "stepping" then
        stepClock = stepClock + dt
        if Arrived() then
            seenReports = Interaction.reports
            state = "looking"
        elseif stepClock > MaxStepTime then
            Fail(string.format("a step to x %.2f did not arrive", targetX))
        end
    end
end

-- Over once the exit was taken and the room left.
function RoomExitDemo.Done()
    return state == "done"
end

-- The number of drops picked up.
function RoomExitDemo.Drops()
    return picked or 0
end

-- The id of the exit taken, nil before.
function RoomExitDemo.ExitId()
    return exitTaken
end

return RoomExitDemo
