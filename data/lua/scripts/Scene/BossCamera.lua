-- The boss room's camera on entering: it looks round the room (turning in place; the rig stands on
-- the hero's spot), closes in on the hero and glides back to where it stood, all before the face-off's elite comes (beat 3), so the fight is seen from the
-- room's usual place. Each step is a "[scene]" line with the rig's position.
local BossCamera = {}

local RoomId = 102
-- Degrees a frame about the up axis, for this many seconds.
local TurnSpeed, TurnTime = 2, 0.4
-- The close-up: its distance, and the seconds to close in and to hold it.
local CloseUp = { distance = 4, zoomIn = 0.25, hold = 0.15 }
-- The glide back is quick: each frame covers a third of the way left.
local GlideTime = 0.05

local step, clock, home, homeRotation, hero

local function Rig()
    local manager = VantorEngine.CameraManager
    return manager and manager.Instance.MainCamera
end

-- Two decimals, without a minus before a zero.
local function Fixed(v)
    local text = string.format("%.2f", v)
    return text == "-0.00" and "0.00" or text
end

local function Show(what)
    local rig = Rig()
    local p, yaw = rig:GetPosition(), rig:GetRotation().eulerAngles.y
    print(string.format("[scene] room %d: camera %s, at (%s, %s, %s), turned %s degrees", RoomId, what,
        Fixed(p.x), Fixed(p.y), Fixed(p.z), Fixed(yaw)))
end

local Steps = {
    turning = function(rig)
        if clock < TurnTime then return end
        rig:Stay()
        local pose = VantorEngine.ZoomData.New()
        pose.FollowDistance = CloseUp.distance
        pose.FollowRelativePosition = rig.FollowRelativePosition
        pose.FollowRelativeRotation = rig.FollowRelativeRotation
        rig:ZoomIn(pose, CloseUp.zoomIn, CloseUp.hold, hero.Model, true)
        Show("closes in on the hero")
        return "zooming"
    end,
    zooming = function(rig)
        if rig:IsZoom() then return end
        rig:MoveTo(home, GlideTime)
        rig:RotateTo(homeRotation, GlideTime)
        Show("glides back")
        return "gliding"
    end,
    gliding = function(rig)
        if rig:IsMove() then return end
        Show("is back in its place")
        return "done"
    end,
}

function BossCamera.Start(theHero)
    local rig = Rig()
    hero, step, clock = theHero, nil, 0
    if rig == nil or hero.Model == nil then return end
    home, homeRotation = rig:GetPosition(), rig:GetRotation()
    rig:RotateRound(Platform.Vector3.New(0, 1, 0), TurnSpeed, nil)
    step = "turning"
    Show("looks round the room")
end

function BossCamera.Tick(dt)
    if step == nil or step == "done" then return end
    clock = clock + dt
    step = Steps[step](Rig()) or step
end

return BossCamera
