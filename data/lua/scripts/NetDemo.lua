-- The demo's network road: logs in to the run's server in the first tick, asks for its stage
-- (the waiting indicator shows meanwhile), enters a room, picks up a drop and reports a battle,
-- lets a few heartbeats pass, waits for the rest of the demo to be over, logs out and quits.
-- Offline it only quits once the rest of the demo is over.
local NetManagerLua = require("Network.NetManagerLua")

local NetDemo = {}

-- The indicator the session shows while a request waits for its answer.
WaitingHelper = {
    ManualStart = function() print("WaitingHelper.ManualStart") end,
    ManualEnd = function() print("WaitingHelper.ManualEnd") end,
}

local HEARTBEAT_SECONDS = 3
local state = "start"
local since = 0
local stageId, roomId = 1, 0
local othersDone = function() return true end

-- The logout waits until this answers true.
function NetDemo.HoldLogoutUntil(done)
    othersDone = done
end

local function Net()
    local holder = VantorEngine.Singleton_Client_NetManager
    return holder and holder.Instance
end

local function Step(next)
    state = next
    since = 0
end

-- A shop's purchase (10102): `answered` gets the server's answer (20103), or nil at once when
-- there is no server to ask.
function NetDemo.BuyGoods(goodsId, count, answered)
    if (state ~= "playing" and state ~= "heartbeats") or not Net() then return answered(nil) end
    NetManagerLua.Listen(20103, answered)
    NetManagerLua.Send("C2SBuyNpcGoodsMsg", 10102, { goodsId = goodsId, buyCount = count })
end

function NetDemo.Start()
    NetManagerLua.Listen(2004, function()
        print("NetDemo: role base info received")
    end)
    NetManagerLua.Listen(20100, function(info)
        stageId, roomId = info.stageId or 1, info.roomId or 0
        print(string.format("NetDemo: stage info: stage %d, room %d", stageId, roomId))
        NetManagerLua.Send("C2SNoticeStartNextRoomMessage", 10101, { stageId = stageId, roomId = roomId + 1 })
    end)
    NetManagerLua.Listen(20101, function(answer)
        print(string.format("NetDemo: room %d of stage %d, can enter: %s", answer.roomId or 0, answer.stageId or 0,
            tostring(answer.canEnter)))
        NetManagerLua.Send("C2SPickupDropItemMessage", 10021, { id = "demo-drop-1" })
    end)
    NetManagerLua.Listen(20022, function(answer)
        print(string.format("NetDemo: drop %s picked up: %s", answer.id or "", tostring(answer.result)))
        NetManagerLua.Send("C2SNoticeBattleResultMessage", 10100,
            { stageId = stageId, roomId = roomId + 1, pass = true, hpPercent = 100 })
    end)
    NetManagerLua.Listen(20114, function(answer)
        print(string.format("NetDemo: battle result taken, pass: %s", tostring(answer.pass)))
        Step("heartbeats")
    end)
end

function NetDemo.Tick(dt)
    since = since + dt
    if state == "start" then
        local options = Client.RunOptions
        if not options or options.Offline or not Net() then
            print("NetDemo: offline")
            Step("offline")
            return
        end
        print("NetDemo: login")
        Step("login")
        Net():Login(options.LoginUrl, 0, "", "desktop", options.ServerId, {}, function(code)
            print("NetDemo: login result " .. tostring(code))
            if code ~= 0 then
                Step("off")
                return
            end
            print("NetDemo: role " .. tostring(Net().roleID))
            Step("playing")
            NetManagerLua.Send("C2SNoticeNewGameMessage", 10103)
        end)
    elseif state == "heartbeats" and since >= HEARTBEAT_SECONDS and othersDone() then
        print("NetDemo: logout")
        Net():Logout()
        Step("quit")
    elseif state == "offline" and othersDone() then
        -- Offline there is no logout; the demo's end is the session's end all the same.
        Step("quit")
    elseif state == "quit" then
        Platform.Application.Quit()
        Step("off")
    end
end

return NetDemo
