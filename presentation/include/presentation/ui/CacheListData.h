#pragma once
// Data sources and binders for the cells of a virtualised list. The list itself never calls
// them: cell code uses them to find what a data index shows.
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/lua/LuaRef.h"

class ICacheListDataProvider {
public:
    virtual ~ICacheListDataProvider() = default;
    virtual Platform::Lua::LuaRef ProvideData(int index) = 0;
    virtual int ProvideDataNum() = 0;
};

// Over a script list (a table with items 1..n, as data indices 0..n-1). The table is read
// at each call, so items added later are provided too.
class CacheListArrayDataProvider : public ICacheListDataProvider {
public:
    explicit CacheListArrayDataProvider(Platform::Lua::LuaTable collection);
    // Throws ArgumentOutOfRangeException outside 0 .. count-1.
    Platform::Lua::LuaRef ProvideData(int index) override;
    // 0 once the table's state is closed.
    int ProvideDataNum() override;

private:
    Platform::Lua::LuaTable _collection;
};

// Asks a function for each item; the count is fixed.
class CacheListReflactionDataProvider : public ICacheListDataProvider {
public:
    using Func = Platform::Delegate<Platform::Lua::LuaRef(int)>;
    // Throws ArgumentNullException without a function.
    CacheListReflactionDataProvider(int num, Func func);
    Platform::Lua::LuaRef ProvideData(int index) override { return _func(index); }
    int ProvideDataNum() override { return _num; }

private:
    int _num;
    Func _func;
};

class ICacheListDataAdapter {
public:
    virtual ~ICacheListDataAdapter() = default;
    virtual void Bind(const Platform::Lua::LuaRef& data) = 0;
};

// A cell's component that shows the data it is bound to.
class CacheListElement : public Platform::Behaviour, public ICacheListDataAdapter {};
