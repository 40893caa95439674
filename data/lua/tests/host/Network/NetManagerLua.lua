local NetManagerLua = {}
function NetManagerLua.HandlerPacket(id, bytes) NetManagerLua.last = id return #bytes end
return NetManagerLua
