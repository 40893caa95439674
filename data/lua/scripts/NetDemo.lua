-- The demo's network road: logs in to the run's server in the first tick and asks for its stage
-- (the waiting indicator shows meanwhile); nothing else goes out before the login has finished.
-- Its login screen fetches the server notice again meanwhile, online or not.
-- The road asks for each room before it enters it, claims each drop the hero picks up, buys in
-- the shop and reports each fought room's battle as the room ends. A question whose answer does
-- not come is asked again a few times, then the run ends as failed, naming it; so does a session
-- that ends without the road's own logout. Once the rest of the demo is over and every question
-- is answered, it logs out and quits.
-- Offline every room may be entered at once, and it only quits once the rest of the demo is over.
local NetManagerLua = require("Network.NetManagerLua")

local NetDemo = {}

-- A question's match gives up after MATCH_TIMEOUT (the waiting indicator then ends); the demo
-- asks again a moment later, once the match is idle again and shows the indicator for the new
-- try, up to ASK_TIMES in all. Questions without a match wait as long.
local MATCH_TIMEOUT = 20
local ASK_AGAIN_AFTER = MATCH_TIMEOUT + 0.25
local ASK_TIMES = 3
local AttributeType = { Hp = 2, MaxHp = 3 }

local state = "start"
local stageId = 1
local othersDone = function() return true end
-- The questions awaiting their answers, in the order they were asked (a list, so they are
-- looked at in the same order every run).
local questions = {}
-- Rooms the server let the road enter, by room id.
local allowed = {}
-- True from a lost link until the reconnection has ended.
local reconnecting = false

-- The indicator the session shows while a request waits for its answer.
WaitingHelper = {
    ManualStart = function() print("WaitingHelper.ManualStart") end,
    ManualEnd = function() print("WaitingHelper.ManualEnd") end,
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

-- Sends a question (`what` names it in the log) and asks it again while its answer does not
-- come; `key` tells apart questions of one request id that may wait side by side.
local function Ask(what, className, requestId, body, key)
    table.insert(questions, { what = what, className = className, requestId = requestId, body = body, key = key,
        age = 0, tries = 1 })
    NetManagerLua.Send(className, requestId, body)
end

-- The question an answer answers is no longer waited for; false when none waited for it (an
-- answer to a try asked again after all).
local function Answered(requestId, key)
    for i, q in ipairs(questions) do
        if q.requestId == requestId and (key == nil or q.key == key) then
            table.remove(questions, i)
            return true
        end
    end
    return false
end

local function AskAgain()
    for _, q in ipairs(questions) do
        if q.age > ASK_AGAIN_AFTER then
            if q.tries >= ASK_TIMES then
                Fail(string.format("no answer to request %d (%s) after %d tries, the run ends", q.requestId, q.what,
                    q.tries))
                return
            end
            q.tries = q.tries + 1
            q.age = 0
            print(string.format("NetDemo: no answer to request %d (%s), asking again (try %d of %d)", q.requestId,
                q.what, q.tries, ASK_TIMES))
            NetManagerLua.Send(q.className, q.requestId, q.body)
        end
    end
end

-- A session the client did not end itself ends the road: the server's logout, a link that
-- failed while reconnecting, or reconnect attempts that ran out.
local function SessionEnded(userDisconnect)
    if userDisconnect or not Online() then return end
    local why = reconnecting and "reconnecting failed (the attempts ran out, or the link broke again)"
        or "the server logged the session out"
    Fail(string.format("the session ended: %s, the run ends", why))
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
        Ask(string.format("room %d", roomId), "C2SNoticeStartNextRoomMessage", 10101,
            { stageId = stageId, roomId = roomId }, roomId)
    end
    return false
end

-- The battle report of a fought room, as the room ends: whether it was won, the hero's hit
-- points left in percent, the hit points it lost (with those a felling took, which no damage
-- counts) and the passive skills it fought with.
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
        hurtedHP = math.floor((room.damage or 0) + (room.felledHp or 0) + 0.5),
        passiveSkills = room.passiveSkills or {},
    }
    print(string.format("NetDemo: battle report of room %d: pass %s, hp %d%%, hurt %d, passives %d", report.roomId,
        tostring(report.pass), report.hpPercent, report.hurtedHP, #report.passiveSkills))
    Ask(string.format("the battle report of room %d", report.roomId), "C2SNoticeBattleResultMessage", 10100, report,
        report.roomId)
end

-- The drop `dropId` the hero picked up in room `roomId` is claimed from the server (10021,
-- answered by 20022); the pickup itself does not wait for the answer.
function NetDemo.ClaimDrop(roomId, dropId)
    if not Online() then return end
    local id = string.format("%d/%s", roomId, dropId)
    Ask("the pickup of drop " .. id, "C2SPickupDropItemMessage", 10021, { id = id }, id)
end

-- A shop's purchase (10102): `answered` gets the server's answer (20103), or nil at once when
-- there is no server to ask.
local purchases = {}
function NetDemo.BuyGoods(goodsId, count, answered)
    if not Online() or not Net() then return answered(nil) end
    purchases[goodsId] = answered
    Ask("the purchase of " .. goodsId, "C2SBuyNpcGoodsMsg", 10102, { goodsId = goodsId, buyCount = count }, goodsId)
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
        if not Answered(10101, answer.roomId or 0) then return end
        print(string.format("NetDemo: room %d of stage %d, can enter: %s", answer.roomId or 0, answer.stageId or 0,
            tostring(answer.canEnter)))
        if not answer.canEnter then
            Fail(string.format("the server does not let the road into room %d", answer.roomId or 0))
            return
        end
        allowed[answer.roomId or 0] = true
    end)
    NetManagerLua.Listen(20114, function(answer)
        if not Answered(10100, answer.roomId or 0) then return end
        print(string.format("NetDemo: battle result of room %d taken, pass: %s", answer.roomId or 0,
            tostring(answer.pass)))
    end)
    NetManagerLua.Listen(20022, function(answer)
        if not Answered(10021, answer.id or "") then return end
        print(string.format("NetDemo: drop %s claimed: %s", answer.id or "", tostring(answer.result)))
    end)
    NetManagerLua.Listen(20103, function(answer)
        local goodsId = answer.goodsId or ""
        if not Answered(10102, goodsId) then return end
        local answered = purchases[goodsId]
        purchases[goodsId] = nil
        if answered then answered(answer) end
    end)
end

-- The login screen fetches the server notice again, as the launcher did, and tells what it
-- holds afterwards (a failed fetch leaves the launcher's copy).
local function ReloadNotice()
    local downloader = Client.CdnFileDownloader
    if not downloader then return end
    downloader.DownloadNoticeFile(function()
        local notice = VantorEngine.NoticeFileTools.Instance.NoticeFile2Lua
        print(string.format("[demo] login screen: the server notice after its fetch: \"%s\" (%s), shown %s",
            notice.NoticeTitle, notice.NoticeText, tostring(notice.ShowNotice)))
    end)
end

function NetDemo.Tick(dt)
    if Online() then
        for _, q in ipairs(questions) do q.age = q.age + dt end
        AskAgain()
    end
    if state == "start" then
        ReloadNotice()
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
            local net = Net()
            net.onReconnect = function() reconnecting = true end
            net.onReconnectFinish = function() reconnecting = false end
            net.onDisconnect = SessionEnded
            Ask("the stage", "C2SNoticeNewGameMessage", 10103)
        end)
    elseif state == "playing" and othersDone() and #questions == 0 then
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
