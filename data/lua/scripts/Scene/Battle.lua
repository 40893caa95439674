-- The battle room's scenery: a battle room, with scene 1's bloom and fog.
return { room = 101, scene = 1, range = 3, looks = { bloom = 1, fog = 1 } }
