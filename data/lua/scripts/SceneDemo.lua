-- A room's scenery on the music: its scene module is cloned when the room is entered, its light
-- map and light-map data loaded and applied, its static nodes batched, its rhythm groups set to
-- the music's time and advanced with it, its clouds scrolled, its banner waving with the music
-- and flapping on each beat; the beat indicator follows the hero and its pointers the beat
-- clock, tinted on each beat by the judgement; the rig's post effects are the room's. All of it
-- goes when the room is left. What the scenery shows is logged as "[scene]" lines. Each room's
-- settings are its own module under Scene/.
local SceneDemo = {}

local BeatClock = require("BeatClock")

local ModulePath = "scene/demo_module.ab"
local Indicator = { strip = "rhythm/strip.ab", range = "rhythm/range.ab", pointer = "rhythm/pointer.ab" }
local Banner = { path = "banner", wave = "wave", flap = "flap", flapLayer = 1 }
local Rooms = {}
for _, name in ipairs({ "Tutorial", "Corridor", "Battle", "Shop", "Boss" }) do
    local settings = require("Scene." .. name)
    Rooms[settings.room] = settings
end
local Tints = {
    [BeatClock.Judge.Perfect] = { "gold", Platform.Color.New(1, 0.8, 0.2, 1) },
    [BeatClock.Judge.GoodMinus] = { "white", Platform.Color.New(1, 1, 1, 1) },
    [BeatClock.Judge.GoodPlus] = { "white", Platform.Color.New(1, 1, 1, 1) },
}
local Missed = { "grey", Platform.Color.New(0.5, 0.5, 0.5, 1) }

-- The music plays from the first frame on.
local music = 0
local room
-- The post effects last logged: the room's on entry, then once per change.
local looksShown
-- Whether the rig grades the colours now.
local graded = false

local function Rig()
    local manager = VantorEngine.CameraManager
    return manager and manager.Instance.MainCamera
end

-- What the rig has switched on, as the camera and the engine hold it.
local function LooksOn()
    local rig = Rig()
    local camera = rig and rig:GetCamera()
    if camera == nil then return "none" end
    local on = {}
    local function Enabled(name)
        local effect = camera.gameObject:GetComponent(name)
        return effect ~= nil and effect.enabled
    end
    if Enabled("Bloom") then on[#on + 1] = "bloom" end
    if Platform.RenderSettings.fog then on[#on + 1] = "fog" end
    if Enabled("TonemappingColorGrading") then on[#on + 1] = "colour grading" end
    if Enabled("RadialBlur") then on[#on + 1] = "radial blur" end
    return #on > 0 and table.concat(on, ", ") or "none"
end

local function ShowLooks(roomId)
    local looks = LooksOn()
    if looks == looksShown then return end
    looksShown = looks
    print(string.format("[scene] room %d: post effects %s", roomId, looks))
end

-- The room's bloom, fog and colour grading (none without ids); the radial blur stays the skill
-- effects' to switch on.
local function SwitchLooks(looks)
    local rig = Rig()
    if rig == nil then return end
    rig:SetShaderBloomID(looks.bloom or 0)
    rig:SetShaderFogID(looks.fog or 0)
    -- The grading component is only added where a room grades.
    if looks.colorGrading or graded then rig:SetShaderColorGradingID(looks.colorGrading or 0) end
    graded = looks.colorGrading ~= nil
    if not looks.radialBlur then rig:SetRadialBlurActive(false) end
end

local function BannerState(name)
    local anim = room.bannerAnimation
    return anim and Client.AnimationHelp.GetAnimationState(anim, name)
end

-- Where the banner's wave stands in its loop, "none" before the module has come.
local function Waving()
    local wave = room.banner and BannerState(Banner.wave)
    return wave and string.format("%.2f", wave.time % wave.length) or "none"
end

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
    local banner = clone.transform:Find(Banner.path)
    if banner then
        room.banner = Client.SceneObject.New()
        room.banner:Reset(banner.gameObject)
        room.bannerAnimation = banner.gameObject:GetComponent("Animation")
        -- In step with the music, as the rhythm groups are.
        local wave = BannerState(Banner.wave)
        local played = wave and room.banner:PlayAction(Banner.wave, music % wave.length)
        print(string.format("[scene] room %d: banner %s played from %s s", room.id, Banner.wave,
            played and string.format("%.2f", wave.time) or "nowhere"))
    end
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
    SwitchLooks(settings.looks)
    looksShown = nil
    ShowLooks(roomId)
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
        local flapped = "no"
        if room.banner then
            room.banner:AdditiveAction(Banner.flap, Banner.flapLayer)
            local flap = BannerState(Banner.flap)
            flapped = flap and flap.enabled and "yes" or "no"
        end
        print(string.format("[scene] room %d beat %d: music %.2f s, sparks %s s, pointer at %.2f, tinted %s, banner waves at %s s, flapped %s",
            room.id, beat, music, sparks, Pointer(), tint[1], Waving(), flapped))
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
    if room.banner then room.banner:Dispose() end
    if room.clone then Platform.Object.Destroy(room.clone) end
    SwitchLooks({})
    looksShown = LooksOn()
    print(string.format("[scene] room %d: light map released (loaded: %s), module and beat indicator gone, post effects %s",
        room.id, tostring(room.light:IsLoaded()), looksShown))
    room = nil
end

function SceneDemo.Tick(dt)
    music = music + dt
    if room == nil then return end
    if not room.lightShown and room.light:IsLoaded() then LightLoaded() end
    if room.clone then room.cluster:Tick(dt) end
    ShowLooks(room.id)
    room.rhythm:SetPosition(room.hero:GetPosition())
    room.rhythm:Update(dt, BeatClock.Phase() * room.range)
end

return SceneDemo
