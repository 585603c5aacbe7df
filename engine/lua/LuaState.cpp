// The sandboxed Lua state: library set, text-only loading, the instruction watchdog, the memory cap,
// print to the trace and the dispatcher of host functions.
#include "lua/LuaState.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
#include <lualib.h>
}

#include <cstdlib>
#include <stdexcept>

#include "core/Trace.h"
#include "lua/LuaRegistry.h"
#include "lua/LuaStack.h"

// Lua calls back into these functions with only a lua_State or the allocator's owner pointer, and
// both lead to the LuaState that holds the counters and flags. `run` and `call` reset those
// guards, enter the script through lua_pcall, and let `finish` turn the status and flags into an
// outcome. While the script runs, the allocator and watchdog set the flags, and host calls pass
// through `dispatch` to the registry. The order matters: the guards are reset before each entry
// and read after it.
struct LuaState::Guard {
    // The owner is the `this` given to lua_newstate. Coroutines share the allocator, so the lookup
    // works from their lua_State as well.
    static LuaState& of(lua_State* L) {
        void* owner = nullptr;
        lua_getallocf(L, &owner);
        return *static_cast<LuaState*>(owner);
    }

    static void* allocate(void* owner, void* block, std::size_t oldSize, std::size_t newSize) {
        auto& state = *static_cast<LuaState*>(owner);
        if (newSize == 0) {
            std::free(block);
            state.memoryUsed_ -= oldSize;
            return nullptr;
        }
        // A null block has nothing to give back to the count, whatever oldSize says.
        const std::size_t previous = block ? oldSize : 0;
        // Only growth can be refused. With 200 MiB in use, growing a 40 MiB block to 100 MiB would
        // make 260 MiB, over the 256 MiB cap.
        if (newSize > previous && state.memoryUsed_ - previous + newSize > memoryCap) {
            state.outOfMemory_ = true;
            return nullptr;
        }
        void* grown = std::realloc(block, newSize);
        // The count changes only on success; when realloc fails, the old block stays allocated and
        // counted.
        if (grown) state.memoryUsed_ = state.memoryUsed_ - previous + newSize;
        return grown;
    }

    static constexpr int hookInterval = 1000;  // instructions between watchdog looks

    // Once a call is over budget the hook looks at every instruction and raises again each time,
    // so a script's own pcall cannot swallow the stop: each enclosing level fails in turn.
    static void watchdog(lua_State* L, lua_Debug*) {
        LuaState& state = of(L);
        state.instructions_ += hookInterval;
        const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - state.callStart_;
        // The 10,000th look reaches exactly 10,000,000 and still passes; the next one is over. The
        // time limit is also noticed only at these looks.
        if (!state.runaway_ && (state.instructions_ > instructionBudget || ran.count() > timeBudgetS)) {
            state.runaway_ = true;
            lua_sethook(L, &watchdog, LUA_MASKCOUNT, 1);
        }
        if (state.runaway_)
            luaL_error(L, "script ran past %d instructions or %g s in one call", int(instructionBudget), timeBudgetS);
    }
};

namespace {

// "file:line" of the Lua function `level` frames up, or empty.
void scriptPosition(lua_State* L, int level, std::string& file, int& line) {
    // On failure file and line keep what the caller put there, so the caller sets its fallbacks
    // beforehand.
    lua_Debug where{};
    if (lua_getstack(L, level, &where) && lua_getinfo(L, "Sl", &where)) {
        file = where.short_src;
        line = where.currentline;
    }
}

int printToTrace(lua_State* L) {
    const int count = lua_gettop(L);
    std::string text;
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= count; ++i) {
        // The tostring function stays below as a master copy, because lua_call consumes the one it
        // calls.
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        // Null when the script has replaced tostring with something that returns neither a string
        // nor a number; that piece is then printed as empty.
        const char* piece = lua_tostring(L, -1);
        if (i > 1) text += '\t';
        text += piece ? piece : "";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    std::string file = "?";
    int line = 0;
    // Level 0 is print itself, so level 1 is the function that called it.
    scriptPosition(L, 1, file, line);
    traceAt(text, file, line);
    return 0;
}

// load/loadstring: a text chunk only (mode "t"); a function reader or bytecode gives nil, message.
int loadText(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        lua_pushliteral(L, "only text chunks can be loaded");
        return 2;
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, text);
    // The mode is fixed to "t" and a mode argument from the script is not read, so it cannot ask
    // for bytecode.
    if (luaL_loadbufferx(L, text, length, name, "t") != 0) {
        lua_pushnil(L);
        // Moves nil beneath the error message, giving the script the usual nil, message pair.
        lua_insert(L, -2);
        return 2;
    }
    return 1;
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    // An error here propagates, so this must run under a protected call, as the constructor
    // arranges for openSandbox.
    lua_call(L, 1, 0);
}

void setGlobalFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setglobal(L, name);
}

// The libraries are opened first because luaopen_base defines several of the globals removed or
// replaced below; the other order would bring them back.
int openSandbox(lua_State* L) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    // newproxy makes userdata with a __gc finalizer, which LuaJIT runs with hooks off (at close too),
    // so the watchdog could not stop a finalizer that loops.
    for (const char* removed : {"dofile", "loadfile", "require", "module", "newproxy"}) {
        lua_pushnil(L);
        lua_setglobal(L, removed);
    }
    setGlobalFunction(L, "load", loadText);
    setGlobalFunction(L, "loadstring", loadText);
    setGlobalFunction(L, "print", printToTrace);
    return 0;
}

// The C++ half of a host call; returns the result count, or -1 with the error text pushed.
int dispatchInto(lua_State* L) {
    try {
        const char* name = lua_tostring(L, lua_upvalueindex(1));
        const LuaRegistry::Entry* entry = name ? LuaRegistry::find(name) : nullptr;
        // The name is looked up at each call, so a global may be defined before its function is
        // registered; until then a call returns nothing.
        if (!entry) return 0;
        const int count = lua_gettop(L);
        if (count > LuaRegistry::maxArguments) {
            luaL_where(L, 1);
            lua_pushliteral(L, "> 5 arguments is not supported");
            lua_concat(L, 2);
            return -1;
        }
        std::vector<Dynamic> args;
        for (int i = 1; i <= count; ++i) args.push_back(LuaStack::toDynamic(L, i));
        // Drops extras and pads with nulls: with 2 parameters, 4 arguments become 2, and a single
        // one gains a null. max keeps a negative count from becoming a huge size.
        args.resize(std::size_t(std::max(0, entry->parameters)));
        const Dynamic result = entry->function(args);
        // A result that cannot be pushed counts as no result, the same as null.
        return !result.isNull() && LuaStack::push(L, result) ? 1 : 0;
    } catch (const std::exception& error) {
        luaL_where(L, 1);
        lua_pushstring(L, error.what());
        lua_concat(L, 2);
        return -1;
    }
}

// Raises outside the C++ frame above, so no destructor is skipped by the error's jump.
int dispatch(lua_State* L) {
    const int results = dispatchInto(L);
    return results < 0 ? lua_error(L) : results;
}

// Precompiled chunks of both Lua and LuaJIT begin with the ESC byte, so the first byte decides;
// empty text is an ordinary chunk.
bool isBytecode(const std::string& text) { return !text.empty() && text[0] == LUA_SIGNATURE[0]; }

}  // namespace

LuaState::LuaState() {
    L_ = lua_newstate(&Guard::allocate, this);
    if (!L_) throw std::runtime_error("cannot create a Lua state");
    // Compiled traces do not check the count hook, so the JIT is turned off before any script can
    // run.
    luaJIT_setmode(L_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_pushcfunction(L_, openSandbox);
    if (lua_pcall(L_, 0, 0, 0) != 0) {
        // The destructor does not run when a constructor throws, so the state is closed here.
        close();
        throw std::runtime_error("cannot open the Lua libraries");
    }
    lua_sethook(L_, &Guard::watchdog, LUA_MASKCOUNT, Guard::hookInterval);
}

LuaState::~LuaState() { close(); }

// lua_close frees every block through Guard::allocate, which updates memoryUsed_, so this object
// must still be alive.
void LuaState::close() {
    if (!L_) return;
    lua_State* closing = L_;
    L_ = nullptr;
    lua_close(closing);
}

void LuaState::resetGuards() {
    // A runaway call left the hook firing at every instruction; the normal interval returns here,
    // before the flag that records it is cleared.
    if (runaway_) lua_sethook(L_, &Guard::watchdog, LUA_MASKCOUNT, Guard::hookInterval);
    instructions_ = 0;
    callStart_ = std::chrono::steady_clock::now();
    runaway_ = false;
    outOfMemory_ = false;
}

LuaState::CallResult LuaState::finish(int status, bool keepResult) {
    CallResult result;
    if (status == 0) {
        if (keepResult) {
            result.result = LuaStack::toDynamic(L_, -1);
            lua_pop(L_, 1);
        }
        return result;
    }
    const char* message = lua_tostring(L_, -1);
    // Copied before the pop, after which Lua may collect the string. An error value such as a
    // table has no text and takes the fallback.
    result.message = message ? message : "(an error without a message)";
    lua_pop(L_, 1);
    // The flags come before the status because a stopped script ends in an ordinary run-time
    // error. When both are set, Runaway wins.
    if (runaway_) result.outcome = Outcome::Runaway;
    else if (outOfMemory_ || status == LUA_ERRMEM) result.outcome = Outcome::OutOfMemory;
    else result.outcome = Outcome::Error;
    return result;
}

LuaState::CallResult LuaState::run(const std::string& text, const std::string& chunkName) {
    if (!L_) return {Outcome::Error, "the Lua state is closed", {}};
    resetGuards();
    if (isBytecode(text)) return {Outcome::Error, chunkName + ": a precompiled chunk is not accepted; scripts are text", {}};
    // The leading @ tells Lua the name is a file's, so messages show it plainly instead of as
    // [string "..."].
    const std::string name = "@" + chunkName;
    const int loaded = luaL_loadbufferx(L_, text.data(), text.size(), name.c_str(), "t");
    if (loaded != 0) return finish(loaded, false);
    return finish(lua_pcall(L_, 0, 0, 0), false);
}

LuaState::CallResult LuaState::call(const std::string& name, const std::vector<Dynamic>& args) {
    if (!L_) return {Outcome::Missing, {}, {}};
    lua_getglobal(L_, name.c_str());
    if (!lua_isfunction(L_, -1)) {
        lua_pop(L_, 1);
        return {Outcome::Missing, {}, {}};
    }
    // Reached only when there is a function to call; Missing leaves the guards as the previous
    // call left them.
    resetGuards();
    int pushed = 0;
    for (const Dynamic& arg : args) {
        if (!LuaStack::push(L_, arg)) lua_pushnil(L_);  // keeps the later arguments in place
        ++pushed;
    }
    // Asking for exactly one result makes Lua supply nil when the function returns none, so
    // `finish` has a value to convert and pop.
    return finish(lua_pcall(L_, pushed, 1, 0), true);
}

bool LuaState::isFunction(const std::string& name) const {
    if (!L_) return false;
    lua_getglobal(L_, name.c_str());
    const bool function = lua_isfunction(L_, -1);
    lua_pop(L_, 1);
    return function;
}

void LuaState::setNumber(const std::string& name, double value) {
    if (!L_) return;
    lua_pushnumber(L_, value);
    lua_setglobal(L_, name.c_str());
}

Dynamic LuaState::get(const std::string& name) const {
    if (!L_) return {};
    lua_getglobal(L_, name.c_str());
    Dynamic value = LuaStack::toDynamic(L_, -1);
    lua_pop(L_, 1);
    return value;
}

void LuaState::defineHostFunction(const std::string& name) {
    if (!L_) return;
    lua_pushlstring(L_, name.data(), name.size());
    // The name travels as the closure's first upvalue, which dispatchInto reads back; this lets
    // one C function serve every host function.
    lua_pushcclosure(L_, dispatch, 1);
    lua_setglobal(L_, name.c_str());
}

std::string LuaState::luaVersion() { return LUA_RELEASE; }
std::string LuaState::luajitVersion() { return LUAJIT_VERSION; }
