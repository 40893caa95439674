#pragma once
// Debian's Lua 5.4 headers; the library is its C++ build (errors are exceptions).
#include <lua.hpp>
