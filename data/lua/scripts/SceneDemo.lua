-- A room's scenery on the music: its scene module is cloned when the room is entered, its light
-- map and light-map data loaded and applied, its static nodes batched, its rhythm groups set to
-- the music's time and advanced with it, its clouds scrolled; the beat indicator follows the
-- hero and its pointers the beat clock, tinted on each beat by the judgement. All of it goes
-- when the room is left. What the scenery shows is logged as "[scene]" lines.
local SceneDemo = {}

local BeatClock = require("BeatClock")

local ModulePath = "scene/demo_module.ab"
local Indicator = { strip = "rhythm/strip.ab", range = "rhythm/range.ab", pointer = "rhythm/pointer.ab" }
-- Each room's scene record and the width of its beat indicator.
local Rooms = {
    [9901] = { scene = 1, range = 2 },
    [103] = { scene = 1, range = 3 },
    [101] = { scene = 1, range = 3 },
    [104] = { scene = 1, range = 2 },
    [102] = { scene = 1, range = 4 },
}
local Tints = {
    [BeatClock.Judge.Perfect] = { "gold", Platform.Color.New(1, 0.8, 0.2, 1) },
    [BeatClock.Judge.GoodMinus] = { "white", Platform.Color.New(1, 1, 1, 1) },
    [BeatClock.Judge.GoodPlus] = { "white", Platform.Color.New(1, 1, 1, 1) },
}
local Missed = { "grey", Platform.Color.New(0.5, 0.5, 0.5, 1) }

-- The music plays from the first frame on.
local music = 0
local room

-- Where the indicator's first right pointer stands.
local function Pointer()
    local pointer = room.rhythm.Transform:GetChild(3)
    return pointer and pointer.localPosition.x or 0
end

local function Placed(clone)
    if room == nil or clone == nil then return end
    room.clone = clone
    room.light:ApplyMainLight()
    room.light:ApplyLightMap(clone)
    Client.Scene.SceneStaticBatchingTools.StaticBatchingCombine(clone)
    local manifest = clone:GetComponent("SceneModuleManifest")
    room.cluster:SetRhythms(manifest)
    room.cluster:Reset(music)
    local sparks = clone.transform:Find("lamp/sparks")
    room.sparks = sparks and sparks.gameObject:GetComponent("ParticleSystem")
    print(string.format("[scene] room %d: module %s placed, static nodes batched, %d rhythm parts at music %s s",
        room.id, clone.name, room.cluster:GetCount(), string.format("%.2f", music)))
end

local function LightLoaded()
    room.lightShown = true
    print(string.format("[scene] room %d: light map of scene %d loaded", room.id, room.scene))
    VantorEngine.ResourceTools.LoadResourceGameObject(ModulePath, function(clone)
        -- The room may have been left before its module came.
        if room == nil or room.clone ~= nil or room.gone then
            if clone then Platform.Object.Destroy(clone) end
            return
        end
        Placed(clone)
    end, false)
end

function SceneDemo.Enter(roomId, hero)
    SceneDemo.Exit()
    local settings = Rooms[roomId]
    if settings == nil then return end
    room = { id = roomId, scene = settings.scene, range = settings.range }
    room.light = Client.Scene.SceneLight.New()
    room.preloader = room.light:Load(settings.scene)
    room.cluster = Client.ClusterRhythm.New()
    room.rhythm = Client.VisualRhythm.New(Indicator.strip, Indicator.range, Indicator.pointer)
    room.hero = hero
    room.rhythm:Reset(settings.range, nil)
    room.onBeat = function(beat, judge)
        local tint = Tints[judge] or Missed
        room.rhythm:TintPointerColor(tint[2])
        local sparks = room.sparks and string.format("%.2f", room.sparks.time) or "none"
        print(string.format("[scene] room %d beat %d: music %.2f s, sparks %s s, pointer at %.2f, tinted %s", room.id,
            beat, music, sparks, Pointer(), tint[1]))
    end
    BeatClock.Subscribe(room.onBeat)
end

function SceneDemo.Exit()
    if room == nil then return end
    BeatClock.Unsubscribe(room.onBeat)
    room.gone = true
    room.light:Unload()
    room.cluster:Dispose()
    room.rhythm:Dispose()
    if room.clone then Platform.Object.Destroy(room.clone) end
    print(string.format("[scene] room %d: light map released (loaded: %s), module and beat indicator gone", room.id,
        tostring(room.light:IsLoaded())))
    room = nil
end

function SceneDemo.Tick(dt)
    music = music + dt
    if room == nil then return end
    if not room.lightShown and room.light:IsLoaded() then LightLoaded() end
    if room.clone then room.cluster:Tick(dt) end
    room.rhythm:SetPosition(room.hero:GetPosition())
    room.rhythm:Update(dt, BeatClock.Phase() * room.range)
end

return SceneDemo
