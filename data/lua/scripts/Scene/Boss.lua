-- The boss room's scenery: the widest beat indicator; its post effect is the radial blur the
-- boss's roar switches on the rig, put out when the room is left.
return { room = 102, scene = 1, range = 4, looks = { radialBlur = true } }
