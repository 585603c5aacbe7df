// Conversions between Lua stack values and Dynamics, for the Lua layer's own files only (the game
// never sees lua_State). Lua to host: nil null, booleans, numbers as Float, strings, tables with the
// keys 1..n (holes allowed) as Arrays and any other table as an Object; functions, userdata and
// threads give null with a trace. Host to Lua: the reverse; engine objects and functions are not pushed.
#pragma once

#include "reflect/Dynamic.h"

struct lua_State;

namespace LuaStack {

constexpr int maxDepth = 32;         // nested tables deeper than this (or cyclic ones) convert to null
constexpr long maxValues = 100000;   // a table holding more entries, at any depth, converts to null

Dynamic toDynamic(lua_State* L, int index);
// Pushes value; false (and nothing pushed) for an engine object, list or function.
bool push(lua_State* L, const Dynamic& value);

}  // namespace LuaStack
