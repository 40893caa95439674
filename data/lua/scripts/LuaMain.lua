-- The demo's entry module: says hello, names the camera the rig holds, starts the music, clones a
-- template, shows the demo model, reads the welcome text, runs the network road, counts frames and
-- logs a line every 60
-- frames.
LuaMain = {}

local CharacterDemo = require("CharacterDemo")
local GfxDemo = require("GfxDemo")
local NetDemo = require("NetDemo")

-- The demo scene's looks: the bloom and fog templates its scene record names.
local DemoScene = { bloomID = 1, fogID = 1 }

local frames = 0
local elapsed = 0
local model, sword
local modelShown = false

function LuaMain.Init()
    print("LuaMain.Init: demo scripts are running")
    -- The shell alone (without the game's classes) runs this pack too.
    local manager = VantorEngine.CameraManager
    if manager then
        local camera = manager.Instance.MainCamera:GetCamera()
        print("LuaMain.Init: camera rig on " .. (camera and camera.name or "no camera"))
    end
    local audio = VantorEngine.AudioEngine
    if audio then audio.PlayBGM("Play_BGM_Demo") end
    -- The placeholder template, cloned under a parent once its bundle is in (only where the
    -- game's resource layer is bound).
    local tools = VantorEngine and rawget(VantorEngine, "ResourceTools")
    if tools then
        tools.LoadResourceGameObject("prefab/debug/error.ab", function(clone)
            print("LuaMain.Init: the demo template cloned as " .. (clone and clone.name or "nothing"))
        end, true)
        -- The demo model, and a sword for its right hand.
        model = VantorEngine.Model.New()
        model:Load("model/hero.ab")
        tools.LoadResourceGameObject("prefab/weapon/sword.ab", function(clone) sword = clone end, false)
        -- The welcome text: the content server's newer bundle once the launcher has fetched it.
        tools.LoadResourceItem("text/welcome.ab", function(item)
            print("LuaMain.Init: welcome text: " .. tostring(item and item.text or "none"))
        end)
    end
    CharacterDemo.Start()
    GfxDemo.Start()
    NetDemo.Start()
    NetDemo.HoldLogoutUntil(CharacterDemo.Done)
end

-- The demo shows its scene at the high look, whatever the device's quality chose (the game's
-- settings are applied after the scripts' Init, so this waits for the first tick).
local function SetSceneLooks()
    local manager = VantorEngine.CameraManager
    if not manager then return end
    local rig = manager.Instance.MainCamera
    rig:SetShaderBloomEnabled(true)
    rig:SetShaderFogEnabled(true)
    rig:SetShaderBloomID(DemoScene.bloomID)
    rig:SetShaderFogID(DemoScene.fogID)
end

local function ShowModel()
    if modelShown or not model or not model:IsLoaded() or not sword then return end
    modelShown = true
    local played = model:PlayAction("idle")
    model:AttachChildToBone(sword, "hand_r")
    model:SetMaterialProperty("_OverlayColor", Platform.Color.New(1, 0.5, 0, 1))
    print(string.format("LuaMain.Tick: model %s has %d bones, idle played: %s, sword on hand_r: %s",
        model.ModelPath, model:BoneCount(), tostring(played), tostring(sword.transform.parent ~= nil)))
end

function LuaMain.Tick(dt)
    frames = frames + 1
    elapsed = elapsed + dt
    if frames == 1 then SetSceneLooks() end
    ShowModel()
    CharacterDemo.Tick(dt)
    GfxDemo.Tick(dt)
    NetDemo.Tick(dt)
    if frames == 1 or frames % 60 == 0 then
        print(string.format("LuaMain.Tick: frame %d, %.3f s", frames, elapsed))
    end
    -- The frame before was rendered after its late update.
    if frames == 2 and Platform.Graphics then
        print(string.format("LuaMain.Tick: the last frame ran %d image-effect blits, fog %s",
            Platform.Graphics.blitCount, Platform.RenderSettings.fog and "on" or "off"))
    end
end

function LuaMain.LateTick(dt) end

function LuaMain.FixedTick(dt) end

function LuaMain.OnFocus(focus)
    print("LuaMain.OnFocus: " .. tostring(focus))
end

function LuaMain.OnPause(pause)
    print("LuaMain.OnPause: " .. tostring(pause))
end

function LuaMain.Release()
    if model then model:Dispose() end
    print(string.format("LuaMain.Release after %d frames", frames))
end

return LuaMain
