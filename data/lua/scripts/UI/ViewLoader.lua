-- Loads a view's interface template while a newer view may take its place: the clone of a view no
-- longer wanted is destroyed as it arrives, and a template that cannot be loaded is said in one line.
local ViewLoader = {}

-- `wanted()` tells whether the view that asked is still the one shown; `loaded(clone)` builds it;
-- `failed()`, when given, runs after the line about a failed load.
function ViewLoader.Load(path, what, wanted, loaded, failed)
    VantorEngine.ResourceTools.LoadResourceGameObject(path, function(clone)
        if clone == nil then
            print(what .. " could not be loaded")
            if failed then failed() end
            return
        end
        if not wanted() then
            Platform.Object.Destroy(clone)
            return
        end
        loaded(clone)
    end, false)
end

return ViewLoader
