-- The battle room's scenery: a battle room, with scene 1's bloom and fog, graded a little warmer
-- and more saturated than the corridor.
return { room = 101, scene = 1, range = 3, looks = { bloom = 1, fog = 1, colorGrading = 7300 } }
