-- The demo's corridor (room 103 of stage 1): the room's monsters come from a spawn queue that
-- one tree builds and another takes a slot of on each beat while few enough live; each slot
-- puts a monster on the lane at either end (kind 1 left, 2 right, 3 both), where it walks to
-- the hero a beat point at a time and bites beside it. The hero strikes the nearest one on
-- every beat the player hits. The room is completed once the queue is over and its monsters
-- are dead.
local CorridorDemo = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")
local PooledObjects = require("PooledObjects")

local RoomId = 103
local Runner = 1031
local LaneTree = "monster/lane"
-- The corridor's strike: its opening step sends the hero's own skill event, which takes the
-- strike on to its hitting block.
local Strike, StrikeEvent, HitBlock = 7401, 7401, 1
-- Where a slot's monsters come in, from the hero.
local SpawnDistance = 8
-- A runner's template names no model, so its body is the bare scene object with no collider;
-- the corridor hangs a hit box on it for the hero's ray to find, on a layer of its own so that
-- nothing else in the scene stands in the way.
local BodyPath, BodyName, BodyCollider = "prefab/monster/runnerbody.ab", "runnerbody", "hitbox"
local RunnerLayer, RunnerMask = 8, 256
local RayHeight, RayLength = 1, 100
-- A runner comes in through a ring of light. The runner itself is a character of the monster
-- manager's own pool; its ring, one a runner, comes from the object pool of its template.
local births = PooledObjects.New("prefab/fx/birth.ab", "birth ring", 0.5)

CorridorDemo.RoomId = RoomId

local hero, room, strike, onBeat
-- Whether the strike's hand-over by its skill event has been told.
local toldEvent
local kinds, taken
-- Whether the ray's first pick of the room has been told.
local toldRay
-- The bodies hung on the runners' models, taken off again with the room: the models go back
-- to a pool that other rooms' monsters without a model draw on too.
local bodies
-- The character ids of the monsters the queue put on the lane.
local spawned
-- The movement axes as last told.
local stick

local function Characters()
    return VantorEngine.Singleton_Client_Character_CharacterManager.Instance
end

local function X(c)
    return DemoRoom.Number(c:GetPosition().x)
end

-- The runner's body on its (pooled) model, hung there the first time the model is used; the
-- body's object carries the runner's hit information, which its collider reports.
local function Embody(id, c)
    local model = c.ModelTransform
    if model == nil then return end
    local function Tag(body)
        local marker = body.transform:Find(BodyCollider)
        if marker == nil then return end
        marker.gameObject.layer = RunnerLayer
        body:SetActive(true)
        VantorEngine.Physics.RegisterCustomHitInfo(body, id, RunnerLayer)
    end
    local body = model:Find(BodyName)
    if body then return Tag(body.gameObject) end
    VantorEngine.ResourceTools.LoadResourceGameObject(BodyPath, function(clone)
        if clone == nil then return end
        if bodies == nil then return Platform.Object.Destroy(clone) end
        bodies[#bodies + 1] = clone
        clone.transform:SetParent(model, false)
        clone.transform.localPosition = Platform.Vector3.zero
        Tag(clone)
    end, false)
end

local function Spawn(kind, slot)
    local x = hero:GetPosition().x
    local sides = kind == 1 and { -1 } or kind == 2 and { 1 } or kind == 3 and { -1, 1 } or {}
    for _, side in ipairs(sides) do
        local id = Client.AIInterface.SpawnLaneMonster(Runner, x + side * SpawnDistance, LaneTree)
        local c = id ~= 0 and Characters():GetCharacter(id) or nil
        if c then
            spawned[#spawned + 1] = id
            Embody(id, c)
        end
        print(string.format("[demo] queue slot %d (kind %d) on beat %d: monster %d at x %s", slot, kind,
            BeatClock.Count(), id, c and X(c) or "?"))
        if c then births:Show(c:GetPosition(), string.format("for monster %d", id)) end
    end
    if #sides == 0 then print(string.format("[demo] queue slot %d (empty) on beat %d", slot, BeatClock.Count())) end
end

-- The live monster nearest the hero, or nil.
local function Nearest()
    local best, bestD
    local x = hero:GetPosition().x
    for _, id in ipairs(spawned) do
        local c = Characters():GetCharacter(id)
        if c and not c.IsDead then
            local d = math.abs(c:GetPosition().x - x)
            if bestD == nil or d < bestD then best, bestD = c, d end
        end
    end
    return best
end

-- The first live runner to come in that stands where `c` stands.
local function Stacked(c)
    local x = c:GetPosition().x
    for _, id in ipairs(spawned) do
        local other = Characters():GetCharacter(id)
        if other and not other.IsDead and other:GetPosition().x == x then return other end
    end
    return c
end

-- The runner the hero's ray meets first along the lane on either side, the nearer of the two
-- (at equal distance the one that came first, as `Nearest` has it), or nil. The dead lie out
-- of its way.
local function Aim()
    local order = {}
    for i, id in ipairs(spawned) do
        order[id] = i
        local c = Characters():GetCharacter(id)
        local body = c and c.ModelTransform and c.ModelTransform:Find(BodyName)
        if body and c.IsDead then body.gameObject:SetActive(false) end
    end
    local pos = hero:GetPosition()
    local from = Platform.Vector3.New(pos.x, RayHeight, pos.z)
    local best, bestD
    for _, dir in ipairs({ Platform.Vector3.left, Platform.Vector3.right }) do
        local hit, info = VantorEngine.Physics.RaycastCustomHitInfo(Platform.Ray.New(from, dir), RayLength,
            RunnerMask, true)
        local c = hit and order[info.ID] and Characters():GetCharacter(info.ID) or nil
        -- Bodies stacked on one spot tie for the ray; the one that came first stands in front.
        if c then c = Stacked(c) end
        if c and not c.IsDead then
            local d = math.abs(c:GetPosition().x - pos.x)
            if bestD == nil or d < bestD or (d == bestD and order[c:GetID()] < order[best:GetID()]) then
                best, bestD = c, d
            end
        end
    end
    return best
end

-- The movement axes, read each beat as a game steered by a stick would; a headless run has no
-- stick, so they read 0. Told when the reading changes.
local function ReadStick(beat)
    local input = VantorEngine.InputHelper
    local now = string.format("horizontal %s, vertical %s, jump %s", DemoRoom.Round(input.GetAxisHorizontal()),
        DemoRoom.Round(input.GetAxisVertical()), DemoRoom.Round(input.GetAxisJump()))
    if now == stick then return end
    stick = now
    print(string.format("[demo] corridor %d: the movement axes read %s on beat %d", RoomId, now, beat))
end

function CorridorDemo.Start(theHero)
    hero = theHero
    strike = Strike
    toldEvent = false
    toldRay = false
    stick = nil
    bodies = {}
    room = DemoRoom.New(RoomId)
    room:Enter(hero)
    BeatClock.JudgeBy(BeatClock.OwnDraws(Client.RunOptions.Seed * 1000 + RoomId))
    Client.AIInterface.BuildMonsterQueue(RoomId, "queue/gen")
    kinds = Client.AIInterface.GetMonsterQueue(RoomId)
    taken, spawned = 0, {}
    births:Reset()
    print(string.format("[demo] corridor %d: the spawn queue holds %d slots: %s", RoomId, #kinds, table.concat(kinds, " ")))
    if not Client.AIInterface.CreateSpawnQueueAgent(RoomId, "queue/spawn") then
        print(string.format("[demo] corridor %d: no spawn queue was filed", RoomId))
    end
    onBeat = function(beat, judge)
        room:Judged(judge)
        ReadStick(beat)
        local at = {}
        for _, id in ipairs(spawned) do
            local c = Characters():GetCharacter(id)
            if c and not c.IsDead then at[#at + 1] = string.format("%d:%s", id, DemoRoom.Round(c:GetPosition().x)) end
        end
        if #at > 0 then
            print(string.format("[demo] beat %d: the hero at x %s, runners at %s", beat, X(hero), table.concat(at, " ")))
        end
        if strike == nil or not BeatClock.IsHit(judge) then return end
        local nearest = Nearest()
        if nearest == nil then return end
        local target = Aim()
        if target and not toldRay then
            toldRay = true
            print(string.format("[demo] corridor %d: the hero's ray along the lane from x %s met runner %d at x %s on beat %d (%s)",
                RoomId, X(hero), target:GetID(), DemoRoom.Round(target:GetPosition().x), beat, target == nearest and "the nearest" or "not the nearest"))
        end
        target = target or nearest
        local pos = hero:GetPosition()
        hero:LookAt(Platform.Vector3.New(target:GetPosition().x, pos.y, pos.z))
        hero:CastSkill(strike, judge == BeatClock.Judge.Perfect)
    end
    BeatClock.Subscribe(onBeat)
end

-- Told once, the first time the strike's event has taken it to its hitting block.
local function WatchStrike()
    if toldEvent then return end
    local skill = hero:GetSkillProcessor():GetSkill(strike)
    local block = skill and skill.CurSkillBlock
    if block == nil or block.Index ~= HitBlock then return end
    toldEvent = true
    print(string.format("[demo] corridor %d: skill event %d of strike %d took it to block %d on beat %d", RoomId,
        StrikeEvent, strike, HitBlock, BeatClock.Count()))
end

function CorridorDemo.Tick(dt)
    WatchStrike()
    local left = Client.AIInterface.GetSpawnQueueCount()
    while taken < #kinds - left do
        taken = taken + 1
        Spawn(kinds[taken], taken)
    end
    births:Tick(dt)
    if room:TryClear() then
        births:Stop()
        BeatClock.Unsubscribe(onBeat)
        for _, body in ipairs(bodies) do
            VantorEngine.Physics.UnregisterCustomHitInfo(body)
            Platform.Object.Destroy(body)
        end
        bodies = nil
        -- The way out is to the right.
        local pos = hero:GetPosition()
        hero:LookAt(Platform.Vector3.New(pos.x + 1, pos.y, pos.z))
    end
end

function CorridorDemo.Cleared()
    return room ~= nil and room:Cleared()
end

-- The corridor's own draws last to its settlement, its way out included.
function CorridorDemo.Settle(drops, exitId)
    BeatClock.JudgeBy(nil)
    room:Settle(drops, exitId)
end

function CorridorDemo.SettlementLine(seed)
    return room:SettlementLine(seed, string.format(" slots=%d", #kinds))
end

return CorridorDemo
