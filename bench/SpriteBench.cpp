// Sprite frame cost: the update loop of animated sprites (motion + animation) and building their
// world quads, per frame of N sprites sharing one atlas. No GL context is needed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxSprite.h"

namespace {

// 24 trimmed frames named "dance0000".."dance0023" on one 512×512 image.
std::shared_ptr<FlxAtlasFrames> danceAtlas() {
    std::string xml = "<TextureAtlas>";
    for (int i = 0; i < 24; ++i) {
        char frame[200];
        std::snprintf(frame, sizeof frame,
                      "<SubTexture name=\"dance%04d\" x=\"%d\" y=\"%d\" width=\"60\" height=\"80\" frameX=\"-2\" "
                      "frameY=\"-3\" frameWidth=\"64\" frameHeight=\"86\"/>",
                      i, (i % 8) * 64, (i / 8) * 86);
        xml += frame;
    }
    xml += "</TextureAtlas>";
    return FlxAtlasFrames::fromSparrow(FlxG::bitmap.create(512, 512, 0xFFFFFFFF, false, std::string("bench-atlas")), xml);
}

std::vector<std::shared_ptr<FlxSprite>> animatedSprites(int count) {
    auto atlas = danceAtlas();
    std::vector<std::shared_ptr<FlxSprite>> sprites;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<FlxSprite>(double(i % 40) * 30, double(i / 40) * 14);
        s->setFrames(atlas);
        s->animation.addByPrefix("dance", "dance", 24 + i % 7);
        s->animation.play("dance", true, false, i % 24);
        s->velocity.set(5, -3);
        s->angle = double(i % 360);
        sprites.push_back(s);
    }
    return sprites;
}

// One iteration = one 120 fps update of every sprite.
void BM_AnimatedSpriteUpdate(benchmark::State& state) {
    auto sprites = animatedSprites(int(state.range(0)));
    for (auto _ : state)
        for (auto& s : sprites) s->update(1.0 / 120);
    state.counters["sprites"] = double(sprites.size());
    state.counters["sprite_updates/s"] =
        benchmark::Counter(double(sprites.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AnimatedSpriteUpdate)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// One iteration = the world quads (trim, flips, rotation, uv) of every sprite for one frame.
void BM_SpriteWorldQuads(benchmark::State& state) {
    auto sprites = animatedSprites(int(state.range(0)));
    for (auto _ : state)
        for (auto& s : sprites) benchmark::DoNotOptimize(s->worldQuad());
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_SpriteWorldQuads)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
