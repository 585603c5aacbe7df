// JSON reading: an object of very many keys (a save slot grown by scores or by hand) must parse in
// time linear in its size, not freeze the start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "json/Json.h"

namespace {
std::string objectWithKeys(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += (i ? ",\"song-" : "\"song-") + std::to_string(i) + "-hard\":" + std::to_string(i);
    return text + "}";
}
}  // namespace

static void BM_ParseObjectWith80000Keys(benchmark::State& state) {
    const std::string text = objectWithKeys(80000);
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectWith80000Keys)->Unit(benchmark::kMillisecond);
