-- The message boxes as global functions; each call is kept with its arguments.
Boxes = {}
local function keep(name, ...)
    Boxes[#Boxes + 1] = { name = name, n = select("#", ...), ... }
end
function glb_MessageBox(...) keep("glb_MessageBox", ...) end
function glb_ConfirmCancelBox(...) keep("glb_ConfirmCancelBox", ...) end
function glb_ConfirmCancelOtherBox(...) keep("glb_ConfirmCancelOtherBox", ...) end
function glb_ShowHint(...) keep("glb_ShowHint", ...) end
return true
