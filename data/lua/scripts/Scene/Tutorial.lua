-- The tutorial room's scenery: scene 1's module with a narrow beat indicator; no post effects
-- (the room's fade-in is its own).
return { room = 9901, scene = 1, range = 2, looks = {} }
