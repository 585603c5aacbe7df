// Lua <-> Dynamic conversion.
#include "lua/LuaStack.h"

extern "C" {
#include <lua.h>
}

#include <cmath>
#include <vector>

#include "core/Trace.h"

namespace LuaStack {
namespace {

// What one conversion may still produce: a script value can be far larger than the game wants.
struct Budget {
    // One budget is shared by reference through the whole recursion, so nested tables draw on the
    // same count as the outermost one.
    long values = maxValues;
    bool exceeded = false;
};

// Declared ahead because the two converters call each other: a table converts its entries through
// toValue, which hands nested tables back with depth + 1.
Value toValue(lua_State* L, int index, int depth, Budget& budget);

// The upper bound keeps a key small enough to serve as an array position; 0, 1.5 and 2e9 all fail
// and make the table an Object.
bool isSequenceKey(double key) { return key >= 1 && key == std::floor(key) && key <= 1e9; }

// Keys 1..n with few holes make an Array; a sparse or mixed table an Object keyed by the keys' texts.
Value tableToValue(lua_State* L, int index, int depth, Budget& budget) {
    if (depth > maxDepth) {
        trace("a script table nests deeper than " + std::to_string(maxDepth) + " levels; passed as null");
        return nullptr;
    }
    // A relative index would point elsewhere once the key and value are pushed, so it is made
    // absolute: with 5 slots in use, -1 becomes 5.
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    std::vector<std::pair<Value, Value>> entries;  // key, value
    bool sequence = true;
    double highest = 0;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Counted before the entry is converted: the 100000th entry brings the count to 0 and
        // passes, the next brings it to -1 and stops the conversion.
        if (--budget.values < 0) {
            budget.exceeded = true;
            // Takes off both key and value, since the traversal is abandoned. Each enclosing level
            // does the same, so the stack ends at its starting height.
            lua_pop(L, 2);
            return nullptr;
        }
        Value key;
        // The exact type is tested because lua_tolstring changes a number into a string in place,
        // and a key changed that way would confuse lua_next.
        if (lua_type(L, -2) == LUA_TNUMBER) {
            const double k = lua_tonumber(L, -2);
            key = k;
            if (isSequenceKey(k)) highest = std::max(highest, k);
            else sequence = false;
        } else if (lua_type(L, -2) == LUA_TSTRING) {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, -2, &length);
            key = std::string(text, length);
            sequence = false;
        } else if (lua_type(L, -2) == LUA_TBOOLEAN) {
            key = lua_toboolean(L, -2) ? "true" : "false";
            sequence = false;
        } else {
            // Only the value goes; lua_next needs the key to continue. The skipped entry does not
            // stop the rest from making an Array.
            lua_pop(L, 1);
            continue;  // a table or function as a key has no text
        }
        entries.emplace_back(std::move(key), toValue(L, -1, depth + 1, budget));
        if (budget.exceeded) {
            lua_pop(L, 2);
            return nullptr;
        }
        lua_pop(L, 1);
    }
    // Limits the nulls that holes may cost. Keys 1 and 20 give 20 <= 2 * 2 + 16, an Array of 20;
    // keys 1 and 21 give an Object. An empty table becomes an empty Array.
    if (sequence && highest <= 2.0 * double(entries.size()) + 16) {
        Value array = Value::array();
        // Filled with nulls first because lua_next promises no order, so values are stored by
        // position. Keys 1 and 3 give three elements with null in the middle.
        for (std::size_t i = 0; i < std::size_t(highest); ++i) array.push_back(nullptr);
        for (auto& [key, value] : entries) array[std::size_t(key.get<double>()) - 1] = std::move(value);
        return array;
    }
    Value object = Value::object();
    for (auto& [key, value] : entries)
        object[key.is_string() ? key.get<std::string>() : Dyn::formatFloat(key.get<double>())] = std::move(value);
    return object;
}

Value toValue(lua_State* L, int index, int depth, Budget& budget) {
    switch (lua_type(L, index)) {
    case LUA_TNIL:
        return nullptr;
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
        return lua_tonumber(L, index);
    case LUA_TSTRING: {
        // The explicit length keeps NUL bytes inside the text.
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    case LUA_TTABLE:
        return tableToValue(L, index, depth, budget);
    default:
        trace(std::string("a script ") + lua_typename(L, lua_type(L, index)) + " cannot reach the game; passed as null");
        return nullptr;
    }
}

void pushValue(lua_State* L, const Value& value) {
    if (value.is_null()) lua_pushnil(L);
    else if (value.is_boolean()) lua_pushboolean(L, value.get<bool>());
    else if (value.is_number()) lua_pushnumber(L, value.get<double>());
    else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        lua_pushlstring(L, text.data(), text.size());
    } else if (value.is_array()) {
        lua_createtable(L, int(value.size()), 0);
        for (std::size_t i = 0; i < value.size(); ++i) {
            pushValue(L, value[i]);
            // Lua counts from 1, so element 0 goes to key 1. rawseti pops the value, leaving the
            // table on top; a null element is stored as nil and leaves a hole.
            lua_rawseti(L, -2, int(i + 1));
        }
    } else {
        lua_createtable(L, 0, int(value.size()));
        for (const auto& [key, entry] : value.items()) {
            lua_pushlstring(L, key.data(), key.size());
            pushValue(L, entry);
            lua_rawset(L, -3);
        }
    }
}

}  // namespace

Dynamic toDynamic(lua_State* L, int index) {
    Budget budget;
    Value value = toValue(L, index, 0, budget);
    // Going over budget discards everything converted so far, whereas too deep a table is null
    // only at its own place.
    if (!budget.exceeded) return Dynamic(std::move(value));
    trace("a script table holds more than " + std::to_string(maxValues) + " values; passed as null");
    return {};
}

bool push(lua_State* L, const Dynamic& value) {
    switch (value.kind()) {
    case Dynamic::Kind::Instance:
    case Dynamic::Kind::List:
    case Dynamic::Kind::Function:
        // Returns with the stack untouched, so the caller must decide what stands in for the
        // value.
        trace("a game object cannot be handed to a script: " + value.toString());
        return false;
    default:
        pushValue(L, value.value());
        return true;
    }
}

}  // namespace LuaStack
