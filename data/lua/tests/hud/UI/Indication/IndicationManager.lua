-- Records every refresh as "leftTop,leftBottom,rightTop,rightBottom,leftType,rightType".
local IndicationManager = { calls = {} }
function IndicationManager.refresh(leftTop, leftBottom, rightTop, rightBottom, leftType, rightType, extra)
    assert(extra == nil, "refresh takes six arguments")
    IndicationManager.calls[#IndicationManager.calls + 1] = table.concat({ tostring(leftTop), tostring(leftBottom),
        tostring(rightTop), tostring(rightBottom), math.tointeger(leftType), math.tointeger(rightType) }, ",")
end
return IndicationManager
