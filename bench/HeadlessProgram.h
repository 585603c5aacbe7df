// The whole program run headless from its own entry, as qvt-screenshot runs it, for benchmarks that
// measure what a player's run does: start-up caching, the menus, songs played from the free-play list.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

class Application;
class FlxState;
class FreeplayState;

namespace HeadlessProgram {
// Process resident size (MiB), from /proc/self/statm.
double residentMiB();
// CPU time of the whole process (ms): every thread, the loaders and the renderer's own included.
double processCpuMs();
// CPU time of the calling thread (ms): leaves out what a busy machine gives other processes.
double threadCpuMs();
double nowMs();  // steady clock

// Runs the program headless in a throwaway user folder; body gets the running application on the
// first frame on which screenReached() holds (checked after each frame, up to 600 frames), or the
// benchmark is skipped with an error.
void run(benchmark::State& state, const std::function<bool()>& screenReached,
         const std::function<void(Application&)>& body);
// The same, body called once the title shows (and has drawn one frame).
void atTheTitle(benchmark::State& state, const std::function<void(Application&)>& body);

// A key down in one frame and up in the next (web key codes, FlxKey).
void press(Application& app, int keyCode);

// Boots the engine headless on one screen with what a screen needs around it: the asset libraries,
// the save slot in userFolder (made if missing) and the players; for benches of a single screen.
void bootScreen(Application& app, const std::string& userFolder, const std::function<std::shared_ptr<FlxState>()>& makeScreen);

// Opens the free-play list in bot play with the song of that title selected; null (the benchmark
// skipped with an error) when the list does not open.
std::shared_ptr<FreeplayState> freeplayOn(benchmark::State& state, Application& app, const std::string& title);
}  // namespace HeadlessProgram
