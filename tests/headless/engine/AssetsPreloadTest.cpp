// Loading a screen's images before its song: the preload decodes on a loader and uploads on the
// main thread; while a song plays an image that was not preloaded is a trace and an empty graphic.
#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "assets/ImagePreload.h"
#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "support/TestHarness.h"
#include "sys/Thread.h"

namespace {
const std::string go = "shared:assets/shared/images/go.png";
const std::string combo = "shared:assets/shared/images/combo.png";
const std::string notPreloaded = "shared:assets/shared/images/bad.png";
}  // namespace

TEST(AssetsPreload, PreloadedImagesAreReadyAndUploadedAndAMissWhilePlayingDecodesNothing) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<FlxState>(); };
    TestHarness h(options);
    ASSERT_TRUE(Assets::loadManifest("shared"));
    {
        ImagePreload preload({go, combo, "shared:assets/shared/images/nope.png"});
        preload.wait();
        EXPECT_TRUE(preload.ready());
        EXPECT_TRUE(h.traced("no IMAGE asset with id shared:assets/shared/images/nope.png to preload"));
        ASSERT_TRUE(Assets::cache.hasBitmapData(go));
        EXPECT_FALSE(Assets::cache.getBitmapData(go)->pixelsOnCpu()) << "uploaded before it is first drawn";

        FlxG::switchState(std::make_shared<FlxState>());
        h.step();
        EXPECT_TRUE(Assets::cache.hasBitmapData(combo)) << "held by the preload: a switch keeps it";

        Assets::setPlaying(true);
        h.clearTraces();
        const FlxSprite shown(0, 0, go), missed(0, 0, notPreloaded), missedAgain(0, 0, notPreloaded);
        EXPECT_GT(shown.frameWidth, 0);
        EXPECT_EQ(missed.frameWidth, 0) << "not decoded while playing";
        EXPECT_FALSE(Assets::cache.hasBitmapData(notPreloaded));
        int traces = 0;
        for (const auto& line : h.traces()) traces += line.text == "IMAGE " + notPreloaded + " was not preloaded";
        EXPECT_EQ(traces, 1) << "one trace per id";
        Assets::setPlaying(false);
    }
    EXPECT_GT(FlxSprite(0, 0, notPreloaded).frameWidth, 0) << "outside a song it loads as usual";
    Assets::unloadLibrary("shared");
}

// Once the loader is done, the rest goes up at once only when the screen is waited for; before the
// switch is asked for (an exit transition still runs) a few MiB a frame, a picture over that in bands
// of rows over several frames, so no frame uploads it all.
namespace {
const std::vector<std::string> large{"shared:assets/shared/images/characters/BOYFRIEND.png",
                                     "shared:assets/shared/images/characters/GF_assets.png"};  // over 4 MiB each

bool uploaded(const std::string& id) {
    return Assets::cache.hasBitmapData(id) && !Assets::cache.getBitmapData(id)->texture()->uploadPending();
}

TestHarness::Options emptyScreen() {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<FlxState>(); };
    return options;
}
}  // namespace

// The loaders' own context makes the texture with its pixels: each picture arrives on the GPU
// already, all in the first call, and reads back as one uploaded on the main thread.
TEST(AssetsPreload, WithTheLoadersContextAPreloadArrivesUploaded) {
    TestHarness h(emptyScreen());
    ASSERT_TRUE(Assets::loadManifest("shared"));
    ImagePreload preload(large);
    Thread::waitForLoaders();
    EXPECT_TRUE(preload.ready(false));
    for (const auto& id : large) {
        ASSERT_TRUE(uploaded(id)) << id;
        const auto file = BitmapData::fromFile(Assets::getPath(id));
        ASSERT_NE(file, nullptr);
        Texture onMainThread(file->width(), file->height(), file->pixels());
        onMainThread.readBack();
        const auto texture = Assets::cache.getBitmapData(id)->texture();
        texture->readBack();
        EXPECT_TRUE(texture->pixels() == onMainThread.pixels()) << id;
    }
    Assets::cache.clear();
    Assets::unloadLibrary("shared");
}

TEST(AssetsPreload, WithoutTheLoadersContextADecodedPreloadUploadsInSlicesUntilItIsWaitedFor) {
    TestHarness h(emptyScreen());
    RenderDevice::setUploadContext(std::nullopt);  // a driver that cannot share
    ASSERT_TRUE(Assets::loadManifest("shared"));
    {
        ImagePreload preload(large);
        Thread::waitForLoaders();
        EXPECT_FALSE(preload.ready(false));
        EXPECT_EQ(Assets::cache.hasBitmapData(large[0]) + Assets::cache.hasBitmapData(large[1]), 1);
        EXPECT_FALSE(uploaded(large[0]) || uploaded(large[1])) << "the first picture is over the slice: a band of it";
        int calls = 1;
        while (calls < 100 && (++calls, !preload.ready(false))) {}
        EXPECT_EQ(calls, 3) << "8.7 MiB in all: three slices of 4 MiB, not one picture a call";
        EXPECT_TRUE(uploaded(large[0]) && uploaded(large[1]));
    }
    Assets::cache.clear();
    {
        ImagePreload preload(large);
        Thread::waitForLoaders();
        EXPECT_TRUE(preload.ready(true));
        EXPECT_TRUE(uploaded(large[0]) && uploaded(large[1]));
    }
    Assets::cache.clear();
    {
        ImagePreload preload(large);  // hurried part-way through a picture: the rest of it and the other
        Thread::waitForLoaders();
        EXPECT_FALSE(preload.ready(false));
        EXPECT_TRUE(preload.ready(true));
        EXPECT_TRUE(uploaded(large[0]) && uploaded(large[1]));
    }
    Assets::unloadLibrary("shared");
}
