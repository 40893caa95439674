#pragma once
// The replaceable script loader. The binding layer asks the installed loader for a module's
// bytes by its require name whenever a script runs require, dofile or loadfile. The base class
// reads loose files through an explicit list of search patterns ("<folder>/?.lua"); nothing
// comes from environment variables, and absolute names are read only inside those folders.
#include <optional>
#include <string>
#include <vector>

namespace Platform::Lua {

class LuaFileLoader {
public:
    LuaFileLoader() = default;
    virtual ~LuaFileLoader();
    LuaFileLoader(const LuaFileLoader&) = delete;
    LuaFileLoader& operator=(const LuaFileLoader&) = delete;

    // Clears the search list; called when the last open state closes.
    virtual void Dispose();
    // The module's bytes, or none.
    virtual std::optional<std::string> ReadFile(const std::string& fileName);
    // The reason require reports for a module that cannot be found.
    virtual std::string FindFileError(const std::string& fileName);

    // The loose file a name resolves to, or "" (see the class comment).
    std::string FindFile(const std::string& fileName) const;
    // Adds a pattern holding one "?" (or a folder, which becomes "<folder>/?.lua"); no duplicates.
    void AddSearchPath(const std::string& pattern);
    void RemoveSearchPath(const std::string& pattern);
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }

    // Pack mode: scripts come from a pack rather than loose files.
    bool beZip = false;

    // The installed loader (a plain loose-file loader until one is installed).
    static LuaFileLoader& Current();
    // Installs a loader, replacing any earlier one; null restores the plain loader.
    static void Install(LuaFileLoader* loader);

protected:
    // The whole content of a loose file, or none.
    static std::optional<std::string> ReadWhole(const std::string& path);

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace Platform::Lua
