-- The tutorial room before the battle: once the metronome view is up, the hero hits on the beat
-- until two hits are judged Perfect; the teacher then shows the profession skill and speaks, the
-- hero casts the skill when the skill view asks for it, and the room is left once the tree has
-- faded the picture in and ended. The room runs on the demo's beat clock, which the flow has
-- started and ticks; its judgements are the scripted hits, so nothing is drawn from the seed.
local TeachDemo = {}

local BeatClock = require("BeatClock")
local TeachManager = require("UI.Teach.TeachManager")

-- Stage data id 99 makes the stage the tutorial one.
local Stage = 99
local Room = 9901
TeachDemo.RoomId = Room
local ProfessionSkill = 9901

local JudgeType = BeatClock.Judge
local JudgeName = { [JudgeType.GoodMinus] = "GoodMinus", [JudgeType.Perfect] = "Perfect", [JudgeType.GoodPlus] = "GoodPlus" }
-- The hero's hits, one a beat of the room's beat clock and over again while the metronome is
-- up: the second is early, so the tree hands over on the third.
local Hits = { JudgeType.Perfect, JudgeType.GoodPlus, JudgeType.Perfect }

local hero
local room
local skillCast = false
-- The hits played so far while the metronome view was up.
local hits = 0
-- The stage values from before the tutorial, put back when its room is left.
local before

-- The room's judge on the beat clock: the hero plays only while the metronome view is up.
local function Judge(beat)
    if TeachManager.current ~= "ShowMetronomeView" then return nil end
    hits = hits + 1
    return Hits[(hits - 1) % #Hits + 1]
end

local function OnBeat(beat, judge)
    if judge == nil then return end
    print(string.format("TeachDemo: beat %d judged %s", beat, JudgeName[judge]))
end

function TeachDemo.Start(theHero)
    hero = theHero
    skillCast = false
    hits = 0
    local stage = VantorEngine.Singleton_StageUtility.Instance
    before = { stage = stage.CurStage, dataId = stage.CurStageDataId, left = stage.LeftBorder, right = stage.RightBorder }
    stage:SetCurStage(Stage, Stage)
    stage:SetSceneBorder(-20, 40)
    Client.AIInterface.OnEnterRoom(Stage, Room, false)
    BeatClock.Restart()
    BeatClock.JudgeBy(Judge)
    BeatClock.Subscribe(OnBeat)
    room = "entered"
    print(string.format("TeachDemo: entered the tutorial room %d (tutorial stage: %s)", Room,
        tostring(Client.AIInterface.IsTeachStage())))
end

-- Over once the room has been left (at once when it was never entered).
function TeachDemo.Done()
    return room == nil or room == "left"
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
    BeatClock.JudgeBy(nil)
    BeatClock.Unsubscribe(OnBeat)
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
    if TeachManager.current == "ShowSkillView" and not skillCast then CastProfessionSkill() end
    if Client.AIInterface.HasNoMoreMonsters() then Leave() end
end

return TeachDemo
