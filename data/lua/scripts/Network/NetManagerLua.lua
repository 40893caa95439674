-- The scripts' network module: decodes the bodies the session hands over and passes them to
-- whoever listens for their id; encodes and sends requests.
local pb = require("pb")

local NetManagerLua = {}

-- Message classes of the ids the demo reads.
local classes = {
    [2004] = "S2CRoleBaseInfoMessage",
    [20022] = "S2CPickupDropItemRespMessage",
    [20100] = "S2CRoleStageInfoMessage",
    [20101] = "S2CNoticeStartNextRoomRespMessage",
    [20103] = "S2CBuyNpcGoodsRespMsg",
    [20114] = "S2CNoticeBattleResultRespMessage",
}

local listeners = {}

function NetManagerLua.Listen(id, handler)
    listeners[id] = handler
end

function NetManagerLua.HandlerPacket(id, bytes)
    local handler = listeners[id]
    if not handler then return end
    local class = classes[id]
    handler(class and pb.decode(class, bytes) or bytes)
end

function NetManagerLua.Send(class, id, fields)
    local net = VantorEngine.Singleton_Client_NetManager.Instance
    return net:SendProtoBytes(pb.encode(class, fields or {}), id)
end

return NetManagerLua
