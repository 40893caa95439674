-- A puff of dust where the hero picks up a drop: a few in every room, so from the pool of its
-- template, and the later rooms' puffs are clones the earlier ones gave back. One set for the
-- whole run; whichever module runs the room's frames ticks it.
local PooledObjects = require("PooledObjects")

return PooledObjects.New("prefab/fx/dust.ab", "dust", 0.5)
