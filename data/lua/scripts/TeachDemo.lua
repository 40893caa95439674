-- The tutorial room before the battle: once the metronome view is up, the hero hits on the beat
-- until two hits are judged Perfect; the teacher then shows the profession skill and speaks, the
-- hero casts the skill when the skill view asks for it, and the room is left once the tree has
-- faded the picture in and ended.
local TeachDemo = {}

local TeachManager = require("UI.Teach.TeachManager")

-- Stage data id 99 makes the stage the tutorial one.
local Stage = 99
local Room = 9901
local ProfessionSkill = 9901

local JudgeType = { GoodMinus = 2, Perfect = 3, GoodPlus = 4 }
local JudgeName = { [2] = "GoodMinus", [3] = "Perfect", [4] = "GoodPlus" }
-- The hero's hits, one a beat from the metronome's first and over again while the metronome is
-- up: the second is early, so the tree hands over on the third.
local Hits = { JudgeType.Perfect, JudgeType.GoodPlus, JudgeType.Perfect }

local hero
local room
local skillCast = false
-- The stage values from before the tutorial, put back when its room is left.
local before

-- The room's beat clock: it starts with the metronome view and beats every 60 / bpm seconds.
-- Next() answers the beat that has come in this frame, or nil.
local Beats = {}

function Beats.Reset()
    Beats.count = -1
    Beats.since = nil
end

function Beats.Next(dt)
    if Beats.since == nil then
        Beats.since = 0
    else
        Beats.since = Beats.since + dt
        local interval = 60 / Client.AIInterface.GetBpm()
        if Beats.since < interval then return nil end
        Beats.since = Beats.since - interval
    end
    Beats.count = Beats.count + 1
    Client.AIInterface.OnBeatCountChanged(Beats.count)
    return Beats.count
end

function TeachDemo.Start(theHero)
    hero = theHero
    skillCast = false
    Beats.Reset()
    local stage = VantorEngine.Singleton_StageUtility.Instance
    before = { stage = stage.CurStage, dataId = stage.CurStageDataId, left = stage.LeftBorder, right = stage.RightBorder }
    stage:SetCurStage(Stage, Stage)
    stage:SetSceneBorder(-20, 40)
    Client.AIInterface.OnEnterRoom(Stage, Room, false)
    room = "entered"
    print(string.format("TeachDemo: entered the tutorial room %d (tutorial stage: %s)", Room,
        tostring(Client.AIInterface.IsTeachStage())))
end

-- Over once the room has been left (at once when it was never entered).
function TeachDemo.Done()
    return room == nil or room == "left"
end

local function Hit(dt)
    local beat = Beats.Next(dt)
    if beat == nil then return end
    local judge = Hits[beat % #Hits + 1]
    Client.AIInterface.OnMetronomeJudged(beat, judge)
    print(string.format("TeachDemo: beat %d judged %s", beat, JudgeName[judge]))
end

local function CastProfessionSkill()
    local result = hero:CastSkill(ProfessionSkill, false)
    if result ~= Client.Character.CastSkillResult.Success then return end
    skillCast = true
    Client.Teach.TeachInterface.OnCastProfessionalSkill()
    print(string.format("TeachDemo: the hero cast the profession skill %d", ProfessionSkill))
end

local function Leave()
    local faded = TeachManager.current == "FadeIn"
    Client.AIInterface.OnCompleteRoom(Stage, Room)
    Client.AIInterface.OnExitRoom(Stage, Room, false)
    TeachManager.Close()
    local stage = VantorEngine.Singleton_StageUtility.Instance
    stage:SetCurStage(before.stage, before.dataId)
    stage:SetSceneBorder(before.left, before.right)
    room = "left"
    if faded then
        print("TeachDemo: the tutorial is over, the tutorial room left")
    else
        print("TeachDemo: the tutorial room's tree ended before its fade-in; the tutorial room left")
    end
end

function TeachDemo.Tick(dt)
    if room ~= "entered" then return end
    local view = TeachManager.current
    if view == "ShowMetronomeView" then
        Hit(dt)
    elseif view == "ShowSkillView" and not skillCast then
        CastProfessionSkill()
    end
    if Client.AIInterface.HasNoMoreMonsters() then Leave() end
end

return TeachDemo
