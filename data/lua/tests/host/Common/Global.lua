function glb_ShowHint(text) LastHint = text end
glb_Settings = { volume = 3 }
