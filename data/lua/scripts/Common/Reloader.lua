-- Reloads a script module from the pack or the script folders: the loaded copy is forgotten and
-- the module required again; a module that fails to load keeps its earlier copy.
local Reloader = {}

function Reloader.Reload(name)
    if type(name) ~= "string" or name == "" then
        print("Reloader.Reload: no module named")
        return false
    end
    local old = package.loaded[name]
    package.loaded[name] = nil
    local ok, result = pcall(require, name)
    if not ok then
        package.loaded[name] = old
        print("Reloader.Reload: " .. name .. " failed: " .. tostring(result))
        return false
    end
    print("Reloader.Reload: " .. name .. " reloaded")
    return true
end

return Reloader
