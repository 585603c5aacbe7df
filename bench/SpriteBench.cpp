// Sprite cost: the update loop of animated sprites (motion + animation) and building their world quads,
// per frame of N sprites sharing one atlas; and building many sprites' animations by frame name.
// No GL context is needed.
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

// A note-skin-like atlas: 4 colours × (scroll, hold piece, hold end) plus 4 strum poses × 3 states,
// 4 frames each, in file order that does not follow the names.
std::shared_ptr<FlxAtlasFrames> noteAtlas() {
    const char* colours[] = {"purple", "blue", "green", "red"};
    const char* parts[] = {" alone", " hold", " tail"};
    const char* arrows[] = {"left", "down", "up", "right"};
    const char* states[] = {" press", " confirm", " static"};
    std::vector<std::string> names;
    for (int f = 3; f >= 0; --f) {
        for (const char* c : colours)
            for (const char* p : parts) names.push_back(std::string(c) + p + "000" + std::to_string(f));
        for (const char* a : arrows)
            for (const char* st : states) names.push_back(std::string("arrow") + a + st + "000" + std::to_string(f));
    }
    std::string xml = "<TextureAtlas>";
    for (size_t i = 0; i < names.size(); ++i)
        xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i % 16 * 32) + "\" y=\"" +
               std::to_string(i / 16 * 32) + "\" width=\"32\" height=\"32\"/>";
    xml += "</TextureAtlas>";
    return FlxAtlasFrames::fromSparrow(FlxG::bitmap.create(512, 512, 0xFFFFFFFF, false, std::string("bench-notes")), xml);
}

// One iteration = N note-like sprites built on a shared atlas: 12 animations by prefix and one by indices each.
void BM_SpriteAnimationsByName(benchmark::State& state) {
    auto atlas = noteAtlas();
    const std::string colours[] = {"purple", "blue", "green", "red"};
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            auto s = std::make_shared<FlxSprite>();
            s->setFrames(atlas);
            for (const std::string& c : colours) {
                s->animation.addByPrefix(c + "Scroll", c + " alone");
                s->animation.addByPrefix(c + "hold", c + " hold");
                s->animation.addByPrefix(c + "holdend", c + " tail");
            }
            s->animation.addByIndices("pressBack", "arrowleft press", {3, 2, 1, 0}, "", 24, false);
            s->animation.play(colours[i % 4] + "Scroll");
            benchmark::DoNotOptimize(s);
        }
    }
    state.counters["sprites/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SpriteAnimationsByName)->Arg(17500)->Unit(benchmark::kMillisecond);

}  // namespace
