// The Lua layer: the sandbox, the watchdog and memory cap, value conversion both ways, the
// dispatcher's argument rules and parameter coercion.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/Trace.h"
#include "lua/LuaArgs.h"
#include "lua/LuaRegistry.h"
#include "lua/LuaState.h"
#include "support/TestPaths.h"

namespace {

using Outcome = LuaState::Outcome;

// Every script gets its own LuaState, so one attempt cannot prepare the ground for the next. Error
// is demanded rather than just not Ok: a script that ran away or hit the memory cap would also be
// stopped, but that would not show that the door it tried is closed.
TEST(LuaSandbox, EveryEscapeFailsAsAScriptErrorAndTouchesNoFile) {
    const std::string folder = TestPaths::freshTempDir("lua-escape");
    // Only the scripts below could create this file, so finding it means one of them reached the
    // disk. The dofile and loadfile entries merely read it, so for them the Error outcome carries
    // the check.
    const std::string marker = folder + "/touched";
    // load and loadstring report a failure by returning nil and a message instead of raising. The
    // assert turns such a refusal into the script error that the loop expects; without it, a
    // refused reader function would still end as Ok.
    const std::vector<std::string> escapes{
        "io.open('" + marker + "', 'w'):write('x')",
        "os.execute('touch " + marker + "')",
        "require 'ffi'",
        "local ffi = require('ffi') ffi.cdef('int creat(const char*, int);') ffi.C.creat('" + marker + "', 420)",
        "dofile('" + marker + "')",
        "loadfile('" + marker + "')()",
        "assert(load(string.dump(function() end)))()",
        "assert(loadstring(string.dump(function() end)))()",
        "package.loadlib('libc.so.6', 'creat')",
        "debug.sethook()",
        "jit.on()",
        "assert(load(function() return nil end))",
        "getmetatable(newproxy(true)).__gc = function() while true do end end",  // would hang at close
    };
    for (const std::string& escape : escapes) {
        LuaState lua;
        const auto result = lua.run(escape, "escape.lua");
        EXPECT_EQ(result.outcome, Outcome::Error) << escape;
        EXPECT_FALSE(result.message.empty()) << escape;
        EXPECT_FALSE(std::filesystem::exists(marker)) << escape;
    }
}

// load and loadstring are tested by running what they compile: load('return 2')() has to give 2,
// so a stub that merely exists would not pass. All checks fold into one global, which means a
// failure tells that something is off but not which name.
TEST(LuaSandbox, OnlyTheFourLibrariesAndTextLoadingRemain) {
    LuaState lua;
    ASSERT_TRUE(lua.run("ok = type(string.format) == 'function' and type(table.insert) == 'function' and "
                        "type(math.floor) == 'function' and type(pairs) == 'function' and "
                        "io == nil and os == nil and package == nil and debug == nil and jit == nil and "
                        "dofile == nil and loadfile == nil and require == nil and module == nil and newproxy == nil and "
                        "load('return 2')() == 2 and loadstring('return 3')() == 3",
                        "libs.lua")
                    .ok());
    EXPECT_EQ(lua.get("ok").value(), true);
}

TEST(LuaSandbox, APrecompiledChunkIsRefused) {
    LuaState lua;
    // The explicit length keeps the trailing zero byte. Built from the bare literal, the string
    // would end at that zero and hold four bytes instead of five.
    const auto result = lua.run(std::string("\x1bLJ\x02\x00", 5), "compiled.lua");
    EXPECT_EQ(result.outcome, Outcome::Error);
    // Binary text could also fail as a plain syntax error, so the message has to name the real
    // reason.
    EXPECT_NE(result.message.find("precompiled"), std::string::npos) << result.message;
}

TEST(LuaSandbox, PrintGoesToTheTraceWithTheScriptsFileAndLine) {
    // TraceSink is static and shared by the whole run. Capturing must be on before the script
    // prints, and clearing drops lines that earlier tests left behind.
    TraceSink::setCapturing(true);
    TraceSink::clear();
    LuaState lua;
    ASSERT_TRUE(lua.run("local x = 1\nprint('hello', 4, nil, true)", "songs/print.lua").ok());
    bool found = false;
    // The line is searched for, not taken by index, so other trace output does not disturb the
    // test. Arguments arrive joined by tabs with nil and true spelled out, and the line number is
    // 2 because print follows the newline in the script.
    for (const auto& line : TraceSink::lines())
        if (line.text == "hello\t4\tnil\ttrue") {
            found = true;
            EXPECT_EQ(line.file, "songs/print.lua");
            EXPECT_EQ(line.line, 2);
        }
    EXPECT_TRUE(found);
}

TEST(LuaWatchdog, StopsRunawayCallsWhereverTheyLoop) {
    struct Case {
        const char* name;
        const char* script;
        const char* call;  // null: the main chunk itself runs away
    };
    // In the pcall case, a stop that the inner pcall could catch would only send the outer loop
    // round again, so it has to get past every pcall. In the string case all the strings are equal
    // and interned as one, so t grows by slots and not by 30 KB each time, which keeps the memory
    // cap from ending it first.
    const Case cases[] = {
        {"main chunk", "while true do end", nullptr},
        {"event", "function update() while true do end end", "update"},
        {"pcall cannot swallow the stop", "function update() while true do pcall(function() while true do end end) end end",
         "update"},
        {"deep recursion of calls", "function f() return f() + 1 end function update() f() end", "update"},
        // Few instructions, each one building and interning a 30 KB string: the time budget stops it
        // long before the instruction budget would (about ten seconds here).
        {"costly instructions", "t = {} function update() while true do t[#t + 1] = string.rep('x', 30000) end end",
         "update"},
    };
    for (const Case& c : cases) {
        LuaState lua;
        const auto started = std::chrono::steady_clock::now();
        // For the main chunk this result is already the one under test. In the other cases run
        // only defines the functions, so it must succeed before the call replaces the result.
        auto result = lua.run(c.script, "loop.lua");
        if (c.call) {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.message;
            result = lua.call(c.call, {});
        }
        // f() + 1 is not a tail call, so each level keeps its frame and the stack runs out before
        // any budget does. With a plain return f() the frames would be reused and the loop would
        // end with the budget message instead.
        const std::string expected = std::string(c.name) == "deep recursion of calls" ? "stack overflow" : "instructions";
        EXPECT_NE(result.outcome, Outcome::Ok) << c.name;
        EXPECT_NE(result.message.find(expected), std::string::npos) << c.name << ": " << result.message;
        // Time counts from before run, so both the chunk and the call must finish within it. An
        // unlimited loop would otherwise hang the whole test run.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
    }
}

TEST(LuaWatchdog, TheBudgetIsPerCall) {
    LuaState lua;
    ASSERT_TRUE(lua.run("n = 0 function update() for i = 1, 1000000 do n = n + 1 end end", "budget.lua").ok());
    // Thirty calls of a million steps each must all pass, which gives n = 30,000,000. A budget
    // that added up over calls would sooner or later stop a well-behaved script that is called
    // every frame.
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(lua.call("update", {}).ok()) << frame;
    EXPECT_EQ(lua.get("n").toFloat(), 30e6);
    LuaState runaway;
    ASSERT_TRUE(runaway.run("function update() while true do end end function later() return 7 end", "x.lua").ok());
    // A stopped call leaves the state usable: update ends as Runaway, yet later still returns 7
    // from the same LuaState.
    EXPECT_EQ(runaway.call("update", {}).outcome, Outcome::Runaway);
    EXPECT_EQ(runaway.call("later", {}).result.toFloat(), 7);  // the next call starts with a fresh budget
}

TEST(LuaMemory, TheCapStopsAGreedyScript) {
    LuaState lua;
    // This asks for 314,572,800 bytes in one go, so the cap has to refuse a single large request
    // and not just notice slow growth.
    const auto huge = lua.run("local s = string.rep('x', 300 * 1024 * 1024)", "greedy.lua");
    EXPECT_EQ(huge.outcome, Outcome::OutOfMemory) << huge.message;
    LuaState growing;
    // Appending i makes every string different. Without it, interning would let all slots share
    // one string of a million bytes, and the cap would not be reached by the strings.
    ASSERT_TRUE(growing.run("t = {} function update() for i = 1, 1e8 do t[i] = string.rep('x', 1e6) .. i end end",
                            "grow.lua")
                    .ok());
    EXPECT_EQ(growing.call("update", {}).outcome, Outcome::OutOfMemory);
    // The cap also holds after the failure: the request that went too far was not counted as used.
    EXPECT_LE(growing.memoryUsed(), LuaState::memoryCap);
}

TEST(LuaState, ClosesOnceAndThenDoesNothing) {
    LuaState lua;
    ASSERT_TRUE(lua.run("x = 1 function f() return 2 end", "c.lua").ok());
    lua.close();
    lua.close();
    EXPECT_FALSE(lua.isOpen());
    // A closed state answers like one that lacks the function or variable, so callers need no
    // isOpen check before call, get or setNumber.
    EXPECT_EQ(lua.call("f", {}).outcome, Outcome::Missing);
    EXPECT_TRUE(lua.get("x").isNull());
    lua.setNumber("x", 3);  // no state: ignored
    EXPECT_FALSE(LuaState::luaVersion().empty());
    EXPECT_NE(LuaState::luajitVersion().find("LuaJIT"), std::string::npos);
}

// Missing covers both an absent global and one that is not a function. Callers can try an optional
// callback and still tell its absence from an Error raised inside it.
TEST(LuaState, AnUndefinedFunctionIsNotCalled) {
    LuaState lua;
    ASSERT_TRUE(lua.run("notAFunction = 5", "u.lua").ok());
    EXPECT_EQ(lua.call("missing", {}).outcome, Outcome::Missing);
    EXPECT_EQ(lua.call("notAFunction", {}).outcome, Outcome::Missing);
}

// ---- Conversion ----

Value parsed(const char* json) { return Value::parse(json); }

TEST(LuaConversion, ScriptValuesReachTheHostAsDynamics) {
    LuaState lua;
    struct Case {
        const char* lua;
        Value expected;
    };
    // An empty table becomes an array, and a small gap is filled: keys 1 and 3 give ["a", null,
    // "c"]. A key of 0, a far key such as 1e9 or a mix with names gives an object with text keys,
    // so one far key does not call for a billion array slots. Functions become null.
    const Case cases[] = {
        {"nil", nullptr},
        {"true", true},
        {"4", 4.0},
        {"2.5", 2.5},
        {"'text'", "text"},
        {"{}", Value::array()},
        {"{10, 20, 30}", parsed("[10, 20, 30]")},
        {"{[1] = 'a', [3] = 'c'}", parsed(R"(["a", null, "c"])")},
        {"{a = 1, b = {c = true, d = {1, {e = 'deep'}}}}", parsed(R"({"a": 1, "b": {"c": true, "d": [1, {"e": "deep"}]}})")},
        {"{[0] = 'zero'}", parsed(R"({"0": "zero"})")},
        {"{[1e9] = 1}", parsed(R"({"1000000000": 1})")},
        {"{1, x = 2}", parsed(R"({"1": 1, "x": 2})")},
        {"print", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(lua.run(std::string("v = ") + c.lua, "conv.lua").ok()) << c.lua;
        // Compared as unordered JSON: the key order of a Lua table is not fixed.
        EXPECT_EQ(nlohmann::json::parse(lua.get("v").value().dump()), nlohmann::json::parse(c.expected.dump())) << c.lua;
    }
}

TEST(LuaConversion, CyclicAndHugeTablesEndAsNull) {
    LuaState lua;
    ASSERT_TRUE(lua.run("v = {} v.self = v", "cycle.lua").ok());
    Value level = lua.get("v").value();
    int depth = 0;
    // Conversion follows the cycle down to a depth limit and puts null there, so the walk ends.
    // The test only fixes an upper bound of 40 levels, not the exact depth.
    while (level.is_object() && level.contains("self")) {
        level = level["self"];
        ++depth;
    }
    EXPECT_TRUE(level.is_null());
    EXPECT_LE(depth, 40);
    // A table branching into itself, or simply a huge one, would cost without end: null.
    ASSERT_TRUE(lua.run("v = {} v.a = v v.b = v", "branches.lua").ok());
    // A depth limit alone is not enough here, as each level doubles the work: 30 levels would
    // already mean about a billion nodes. The whole value becomes null, not just its deepest part.
    EXPECT_TRUE(lua.get("v").isNull());
    ASSERT_TRUE(lua.run("v = {} for i = 1, 200000 do v[i] = i end", "huge.lua").ok());
    EXPECT_TRUE(lua.get("v").isNull());
    // Together with the case above this brackets the limit: 50,000 elements convert whole, 200,000
    // give null.
    ASSERT_TRUE(lua.run("v = {} for i = 1, 50000 do v[i] = i end", "large.lua").ok());
    EXPECT_EQ(lua.get("v").value().size(), 50000u);
}

TEST(LuaConversion, HostValuesReachTheScriptAsLuaValues) {
    LuaState lua;
    // describe spells out type and value recursively, so one string shows the entire structure.
    // The keys are sorted because pairs promises no order.
    ASSERT_TRUE(lua.run("function describe(v)\n"
                        "  if type(v) ~= 'table' then return type(v) .. ':' .. tostring(v) end\n"
                        "  local keys = {}\n"
                        "  for k, x in pairs(v) do keys[#keys + 1] = tostring(k) .. '=' .. describe(x) end\n"
                        "  table.sort(keys)\n"
                        "  return '{' .. table.concat(keys, ',') .. '}'\n"
                        "end",
                        "describe.lua")
                    .ok());
    struct Case {
        Dynamic value;
        const char* expected;
    };
    // Arrays arrive with Lua's numbering from 1, so [1, [2, 3]] shows keys 1 and 2 at both levels.
    const Case cases[] = {
        {Dynamic(), "nil:nil"},
        {Dynamic(3), "number:3"},
        {Dynamic(2.5), "number:2.5"},
        {Dynamic(false), "boolean:false"},
        {Dynamic("hi"), "string:hi"},
        {Dynamic(parsed("[1, [2, 3]]")), "{1=number:1,2={1=number:2,2=number:3}}"},
        {Dynamic(parsed(R"({"a": {"b": "c"}})")), "{a={b=string:c}}"},
        {Dynamic(Dynamic::Function([](const std::vector<Dynamic>&) { return Dynamic(); })), "nil:nil"},  // not pushed
    };
    for (const Case& c : cases) EXPECT_EQ(lua.call("describe", {c.value}).result.value(), c.expected) << c.expected;
}

// ---- Dispatcher ----

TEST(LuaDispatcher, ArgumentsResultsAndErrors) {
    std::vector<Dynamic> seen;
    // The 2 is the parameter count the dispatcher fits each call to: extra arguments are dropped
    // and absent ones filled with null. That is why the lambda may read args[0] even when the
    // script passes nothing.
    LuaRegistry::set("testEcho", 2, [&](const std::vector<Dynamic>& args) {
        seen = args;
        return args[0];
    });
    LuaRegistry::set("testFail", 0, [](const std::vector<Dynamic>&) -> Dynamic { throw LuaError("broken on purpose"); });
    LuaState lua;
    lua.defineHostFunction("testEcho");
    lua.defineHostFunction("testFail");
    // This name gets a Lua global but no registry entry; calling it below returns null instead of
    // raising an error.
    lua.defineHostFunction("testUnregistered");

    ASSERT_TRUE(lua.run("r = testEcho({1, {k = 'v'}}, 'b', 'dropped')", "d.lua").ok());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].value(), "b");
    EXPECT_EQ(lua.get("r").value(), parsed(R"([1, {"k": "v"}])"));

    // The size was already 2 after the previous call, so it is the two nulls that prove this call
    // replaced the old values.
    ASSERT_TRUE(lua.run("testEcho()", "d.lua").ok());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isNull() && seen[1].isNull());

    ASSERT_TRUE(lua.run("r = testUnregistered(1)", "d.lua").ok());
    EXPECT_TRUE(lua.get("r").isNull());

    // The limit applies to what the script passes, not to what the function takes. Six arguments
    // fail although the surplus would be dropped, while five to this two-parameter function are
    // fine.
    const auto six = lua.run("testEcho(1, 2, 3, 4, 5, 6)", "six.lua");
    EXPECT_EQ(six.outcome, Outcome::Error);
    EXPECT_NE(six.message.find("six.lua:1:"), std::string::npos) << six.message;
    EXPECT_NE(six.message.find("> 5 arguments is not supported"), std::string::npos) << six.message;
    EXPECT_TRUE(lua.run("testEcho(1, 2, 3, 4, 5)", "five.lua").ok());

    ASSERT_TRUE(lua.run("function f()\n  testFail()\nend", "fail.lua").ok());
    const auto failed = lua.call("f", {});
    EXPECT_EQ(failed.outcome, Outcome::Error);
    EXPECT_EQ(failed.message, "fail.lua:2: broken on purpose");
    ASSERT_TRUE(lua.run("ok, message = pcall(testFail)", "caught.lua").ok());  // a host error is a Lua error
    EXPECT_EQ(lua.get("ok").value(), false);
}

TEST(LuaArgs, ParametersTakeValuesByTheirKind) {
    struct Case {
        Dynamic value;
        int asInt;
        double asFloat;
        bool asBool;
        std::optional<std::string> asText;
    };
    // Integers truncate toward zero, so 2.9 gives 2 and -0.5 gives 0. Text is read up to the first
    // character that does not fit: "4x" gives 4, and "0x10" is 16 as an integer but 0 as a float.
    // Text counts as false even when it holds a number, so "4" and 4.0 differ as booleans. 1e300
    // is clamped as a number but keeps its full value as text, and null has no text at all.
    const Case cases[] = {
        {Dynamic("4"), 4, 4, false, "4"},
        {Dynamic(4.0), 4, 4, true, "4"},
        {Dynamic("4x"), 4, 4, false, "4x"},
        {Dynamic(2.9), 2, 2.9, true, "2.9"},
        {Dynamic(-0.5), 0, -0.5, false, "-0.5"},
        {Dynamic(true), 1, 1, true, "true"},
        {Dynamic(), 0, 0, false, std::nullopt},
        {Dynamic(1e300), int(LuaArgs::maxMagnitude), LuaArgs::maxMagnitude, true, "1e+300"},
        {Dynamic(std::nan("")), 0, 0, false, "NaN"},
        {Dynamic("0x10"), 16, 0, false, "0x10"},
    };
    for (const Case& c : cases) {
        const std::string label = c.value.toString();
        EXPECT_EQ(LuaArgs::toInt(c.value), c.asInt) << label;
        EXPECT_EQ(LuaArgs::toFloat(c.value), c.asFloat) << label;
        EXPECT_EQ(LuaArgs::toBool(c.value), c.asBool) << label;
        EXPECT_EQ(LuaArgs::toText(c.value), c.asText) << label;
    }
}

}  // namespace
