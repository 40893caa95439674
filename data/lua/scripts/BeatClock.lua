-- The demo's beat clock: the tempo, a beat every 60 / bpm seconds of game time, and for each beat
-- the player's judgement, drawn from a generator over the run seed (the headless run has no
-- player to judge). Rooms subscribe to react to beats; a room that scripts its player's hits
-- (the tutorial) judges its beats itself, and then nothing is drawn.
local BeatClock = {}

BeatClock.Judge = { None = 0, Invalid = 1, GoodMinus = 2, Perfect = 3, GoodPlus = 4, Pass = 5 }

local Bpm = 120
-- Out of 100 draws: Perfect below 45, GoodMinus below 60, GoodPlus below 75, else a miss.
local Odds = { { 45, BeatClock.Judge.Perfect }, { 60, BeatClock.Judge.GoodMinus }, { 75, BeatClock.Judge.GoodPlus } }

local generator
local interval
local sinceBeat = 0
local count = 0
local subscribers = {}
-- The room's own judge, or nil while beats are drawn.
local roomJudge

function BeatClock.Start(seed)
    generator = Platform.RandomSource.New(seed)
    Client.AIInterface.ChangeBpm(Bpm)
    interval = 60 / Bpm
    sinceBeat, count = 0, 0
    roomJudge = nil
end

-- judge(n) answers beat n's judgement, or nil for a beat nobody played (it is counted, not
-- judged); nil draws again. The draws go on from where they stood.
function BeatClock.JudgeBy(judge)
    roomJudge = judge
end

function BeatClock.IsHit(judge)
    local J = BeatClock.Judge
    return judge == J.Perfect or judge == J.GoodMinus or judge == J.GoodPlus
end

function BeatClock.Count()
    return count
end

-- How far the clock is into the current beat, from 0 to 1 (0 before it starts).
function BeatClock.Phase()
    if interval == nil then return 0 end
    return math.max(0, math.min(1, sinceBeat / interval))
end

-- The count starts over; the agents hear it, so a room's tree counts its beats from 1.
function BeatClock.Restart()
    sinceBeat, count = 0, 0
    Client.AIInterface.OnBeatCountChanged(0)
end

function BeatClock.Subscribe(fn)
    subscribers[#subscribers + 1] = fn
end

function BeatClock.Unsubscribe(fn)
    for i = #subscribers, 1, -1 do
        if subscribers[i] == fn then
            table.remove(subscribers, i)
            return
        end
    end
end

local function DrawFrom(source)
    local roll = source:Next(100)
    for _, odd in ipairs(Odds) do
        if roll < odd[1] then return odd[2] end
    end
    return BeatClock.Judge.Invalid
end

local function Draw()
    return DrawFrom(generator)
end

-- A room judge drawing with the clock's odds from a stream of its own over `seed`, so the
-- rooms after it keep the judgements they draw.
function BeatClock.OwnDraws(seed)
    local source = Platform.RandomSource.New(seed)
    return function() return DrawFrom(source) end
end

local function Beat()
    count = count + 1
    Client.AIInterface.OnBeatCountChanged(count)
    local judge
    if roomJudge then judge = roomJudge(count) else judge = Draw() end
    if judge ~= nil then Client.AIInterface.OnMetronomeJudged(count, judge) end
    -- A copy, so a subscriber may unsubscribe while the beat is told; judge is nil on a beat
    -- nobody played.
    local now = { table.unpack(subscribers) }
    for _, fn in ipairs(now) do fn(count, judge) end
end

function BeatClock.Tick(dt)
    if generator == nil then return end
    sinceBeat = sinceBeat + dt
    -- A small margin: thirty frames of 1/60 s add up to a little less than half a second.
    while sinceBeat >= interval - 1e-4 do
        sinceBeat = sinceBeat - interval
        Beat()
    end
end

return BeatClock
