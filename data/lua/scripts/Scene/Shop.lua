-- The shop's scenery: no post effects.
return { room = 104, scene = 1, range = 2, looks = {} }
