-- Records every call of the face-off UI, as "name" or "name:arguments".
local QTEManager = { calls = {} }

local function record(text)
    QTEManager.calls[#QTEManager.calls + 1] = text
end

function QTEManager.ShowQTEFaceOff(id, hp)
    record(string.format("ShowQTEFaceOff:%d:%g", id, hp))
end

function QTEManager.HideQTEFaceOff() record("HideQTEFaceOff") end
function QTEManager.ShowRawUI() record("ShowRawUI") end
function QTEManager.ResetUI() record("ResetUI") end

function QTEManager.onFaceOffMonsterHpChanged(damage)
    record(string.format("onFaceOffMonsterHpChanged:%g", damage))
end

return QTEManager
