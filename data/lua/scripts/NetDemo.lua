-- The demo's network road: logs in to the run's server in the first tick and asks for its stage
-- (the waiting indicator shows meanwhile); nothing else goes out before the login has finished.
-- The road asks for each room before it enters it and reports each fought room's battle as the
-- room ends. A question whose answer does not come is asked again a few times, then the run ends
-- as failed. Once the rest of the demo is over and every report is taken, it logs out and quits.
-- Offline every room may be entered at once, and it only quits once the rest of the demo is over.
local NetManagerLua = require("Network.NetManagerLua")

local NetDemo = {}

-- A question's match gives up after this long (the waiting indicator then ends), and the demo
-- asks again, up to ASK_TIMES in all.
local MATCH_TIMEOUT = 20
local ASK_TIMES = 3
local AttributeType = { Hp = 2, MaxHp = 3 }

local state = "start"
local stageId = 1
local othersDone = function() return true end
local matchEnded = false
-- The questions awaiting their answers, by request id.
local questions = {}
-- Rooms the server let the road enter, by room id.
local allowed = {}
local reportsInFlight = 0

-- The indicator the session shows while a request waits for its answer.
WaitingHelper = {
    ManualStart = function() print("WaitingHelper.ManualStart") end,
    ManualEnd = function()
        print("WaitingHelper.ManualEnd")
        matchEnded = true
    end,
}

-- The logout waits until this answers true.
function NetDemo.HoldLogoutUntil(done)
    othersDone = done
end

local function Net()
    local holder = VantorEngine.Singleton_Client_NetManager
    return holder and holder.Instance
end

local function Online()
    return state == "playing"
end

-- The run ends as failed, with one line that says why (without the runner's call the road just
-- stops, and the run ends with its frames).
local function Fail(why)
    state = "failed"
    local options = Client.RunOptions
    if options and options.FailRun then options.FailRun("NetDemo: " .. why) else print("NetDemo: " .. why) end
end

-- Sends a question and asks it again while its answer does not come.
local function Ask(className, requestId, body)
    questions[requestId] = { className = className, body = body, age = 0, tries = 1 }
    NetManagerLua.Send(className, requestId, body)
end

local function Answered(requestId)
    questions[requestId] = nil
end

-- Called on the tick after a match ended: a question still unanswered that has waited longer than
-- the match's time-out was the one that ended.
local function AskAgain(dt)
    for requestId, q in pairs(questions) do
        if q.age > MATCH_TIMEOUT + dt / 2 then
            if q.tries >= ASK_TIMES then
                Fail(string.format("no answer to request %d after %d tries, the run ends", requestId, q.tries))
                return
            end
            q.tries = q.tries + 1
            q.age = 0
            print(string.format("NetDemo: no answer to request %d, asking again (try %d of %d)", requestId, q.tries,
                ASK_TIMES))
            NetManagerLua.Send(q.className, requestId, q.body)
        end
    end
end

-- True once the road may talk to the server: the login has ended (or the run is offline).
function NetDemo.Ready()
    return state ~= "start" and state ~= "login"
end

-- True once room `roomId` may be entered; the first call asks the server for it.
function NetDemo.AskRoom(roomId)
    if not Online() or allowed[roomId] then return true end
    if allowed[roomId] == nil then
        allowed[roomId] = false
        Ask("C2SNoticeStartNextRoomMessage", 10101, { stageId = stageId, roomId = roomId })
    end
    return false
end

-- The battle report of a fought room, as the room ends: whether it was won, the hero's hit
-- points left in percent, the damage it took and the passive skills it fought with.
function NetDemo.ReportBattle(room)
    if not Online() then return end
    local hero = room.hero
    local maxHp = hero:GetVariableValue(AttributeType.MaxHp)
    local hpPercent = maxHp > 0 and math.floor(hero:GetVariableValue(AttributeType.Hp) / maxHp * 100 + 0.5) or 0
    local report = {
        stageId = stageId,
        roomId = room.roomId,
        pass = room:Cleared(),
        hpPercent = hpPercent,
        hurtedHP = math.floor((room.damage or 0) + 0.5),
        passiveSkills = room.passiveSkills or {},
    }
    print(string.format("NetDemo: battle report of room %d: pass %s, hp %d%%, hurt %d, passives %d", report.roomId,
        tostring(report.pass), report.hpPercent, report.hurtedHP, #report.passiveSkills))
    reportsInFlight = reportsInFlight + 1
    NetManagerLua.Send("C2SNoticeBattleResultMessage", 10100, report)
end

-- A shop's purchase (10102): `answered` gets the server's answer (20103), or nil at once when
-- there is no server to ask.
function NetDemo.BuyGoods(goodsId, count, answered)
    if not Online() or not Net() then return answered(nil) end
    NetManagerLua.Listen(20103, answered)
    NetManagerLua.Send("C2SBuyNpcGoodsMsg", 10102, { goodsId = goodsId, buyCount = count })
end

function NetDemo.Start()
    NetManagerLua.Listen(2004, function()
        print("NetDemo: role base info received")
    end)
    NetManagerLua.Listen(20100, function(info)
        Answered(10103)
        stageId = info.stageId or 1
        print(string.format("NetDemo: stage info: stage %d, room %d", stageId, info.roomId or 0))
    end)
    NetManagerLua.Listen(20101, function(answer)
        Answered(10101)
        print(string.format("NetDemo: room %d of stage %d, can enter: %s", answer.roomId or 0, answer.stageId or 0,
            tostring(answer.canEnter)))
        if not answer.canEnter then
            Fail(string.format("the server does not let the road into room %d", answer.roomId or 0))
            return
        end
        allowed[answer.roomId or 0] = true
    end)
    NetManagerLua.Listen(20114, function(answer)
        reportsInFlight = math.max(0, reportsInFlight - 1)
        print(string.format("NetDemo: battle result of room %d taken, pass: %s", answer.roomId or 0,
            tostring(answer.pass)))
    end)
end

function NetDemo.Tick(dt)
    for _, q in pairs(questions) do q.age = q.age + dt end
    if matchEnded then
        matchEnded = false
        AskAgain(dt)
    end
    if state == "start" then
        local options = Client.RunOptions
        if not options or options.Offline or not Net() then
            print("NetDemo: offline")
            state = "offline"
            return
        end
        print("NetDemo: login")
        state = "login"
        Net():Login(options.LoginUrl, 0, "", "desktop", options.ServerId, {}, function(code)
            print("NetDemo: login result " .. tostring(code))
            if code ~= 0 then
                state = "off"
                return
            end
            print("NetDemo: role " .. tostring(Net().roleID))
            state = "playing"
            Ask("C2SNoticeNewGameMessage", 10103)
        end)
    elseif state == "playing" and othersDone() and reportsInFlight == 0 and next(questions) == nil then
        print("NetDemo: logout")
        Net():Logout()
        state = "quit"
    elseif state == "offline" and othersDone() then
        -- Offline there is no logout; the demo's end is the session's end all the same.
        state = "quit"
    elseif state == "quit" then
        Platform.Application.Quit()
        state = "done"
    end
end

return NetDemo
