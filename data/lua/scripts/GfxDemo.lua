-- Effects of the demo: a beat every 0.5 s (120 bpm) judged Perfect shows the Perfect effect,
-- and after one second a free-standing burst and a camera shake. The hero's idle timeline plays
-- through its model by itself.
local GfxDemo = {}

local PERFECT = 3
local BEAT = 0.5
local clock = 0
local nextBeat = BEAT
local beats = 0
local burst = false

function GfxDemo.Start()
    -- The shell alone (without the game's classes) runs this pack too.
    if not (Client and rawget(Client, "JudgedGfxHelper")) then return end
    Client.JudgedGfxHelper.RegigeterJudgeGfx(PERFECT, "prefab/fx/spark.ab")
    GfxDemo.enabled = true
end

function GfxDemo.Tick(dt)
    if not GfxDemo.enabled then return end
    clock = clock + dt
    if clock >= nextBeat then
        nextBeat = nextBeat + BEAT
        beats = beats + 1
        Client.JudgedGfxHelper.PlayJudgeGfx(PERFECT, 0.3, Platform.Vector3.New(beats % 4, 1, 0))
        if beats == 1 then print("GfxDemo: beat judged Perfect, effect shown") end
    end
    if not burst and clock >= 1 then
        burst = true
        Client.UniqueGfxUtility.PlayGfx("prefab/fx/spark.ab", 1.0, Platform.Vector3.New(0, 2, 0),
            Platform.Vector3.New(0, 0, 0), 1, false, false)
        VantorEngine.CameraManager.Instance.MainCamera:Damp()
        print("GfxDemo: free-standing burst and camera shake")
    end
end

return GfxDemo
