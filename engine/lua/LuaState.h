// One sandboxed Lua state: base, table, string and math only (no files, processes, modules, FFI,
// debug, JIT or finalizers; `load`/`loadstring` take text only; `print` goes to the trace), the JIT
// off so a count hook can stop any one call after its instruction or time budget, and a memory cap.
// Values cross as Dynamics; host functions come from LuaRegistry. The hook runs between Lua
// instructions: one library call (a pathological pattern match, say) runs to its end.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "reflect/Dynamic.h"

struct lua_State;

class LuaState {
public:
    enum class Outcome {
        Ok,
        Missing,      // the global named is not a function: nothing was called
        Error,        // a run-time or syntax error (message says where)
        Runaway,      // the call ran past its instruction or time budget
        OutOfMemory,  // the state reached its memory cap
    };
    struct CallResult {
        Outcome outcome = Outcome::Ok;
        std::string message;  // the error text after a failure
        Dynamic result;       // the call's first result after success
        bool ok() const { return outcome == Outcome::Ok; }
    };

    static constexpr long instructionBudget = 10'000'000;  // per call into the script
    // Real time per call: a cheap loop meets the instruction budget in about 0.1 s, but instructions
    // that each build or compare a long string can take that long a thousand times over.
    static constexpr double timeBudgetS = 1;
    static constexpr std::size_t memoryCap = 256u << 20;   // bytes per state

    LuaState();  // throws std::runtime_error when no state can be made
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    bool isOpen() const { return L_ != nullptr; }
    void close();  // once; later calls do nothing

    // Loads Lua source text (a precompiled chunk is refused) named chunkName in messages, and runs it
    // with no arguments; its results are dropped.
    CallResult run(const std::string& text, const std::string& chunkName);
    // Calls the global function `name` with args (one result kept); Missing when it is no function.
    CallResult call(const std::string& name, const std::vector<Dynamic>& args);
    bool isFunction(const std::string& name) const;

    void setNumber(const std::string& name, double value);
    Dynamic get(const std::string& name) const;  // converted; null for nil, functions and userdata
    // Defines the global `name` as a function forwarding every call to LuaRegistry's entry of that name.
    void defineHostFunction(const std::string& name);

    std::size_t memoryUsed() const { return memoryUsed_; }  // bytes

    static std::string luaVersion();     // the Lua release text
    static std::string luajitVersion();  // the LuaJIT version text

    // Internal: the watchdog and allocator reach their state through these.
    struct Guard;

private:
    CallResult finish(int status, bool keepResult);
    void resetGuards();

    lua_State* L_ = nullptr;
    std::size_t memoryUsed_ = 0;
    long instructions_ = 0;
    std::chrono::steady_clock::time_point callStart_;
    bool runaway_ = false;
    bool outOfMemory_ = false;
};
