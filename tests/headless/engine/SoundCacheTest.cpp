// The sound cache across screens: what a screen preloads before playing, what a miss while playing
// does, and what a switch drops.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sound/SoundPreload.h"
#include "support/TestHarness.h"

namespace {

const std::string kScroll = "assets/sounds/scrollMenu.ogg";
const std::string kConfirm = "assets/sounds/confirmMenu.ogg";
const std::string kCancel = "assets/sounds/cancelMenu.ogg";
const std::string kInst = "songs:assets/songs/tutorial/Inst.ogg";
const std::string kVoices = "songs:assets/songs/tutorial/Voices.ogg";

// A screen that keeps one sound loaded in the sound list, as screens keep their vocals.
struct Holding : FlxState {
    explicit Holding(std::string id) : id(std::move(id)) {}
    std::string id;
    void create() override { FlxG::sound.load(id); }
};

class SoundCache : public ::testing::Test {
protected:
    static TestHarness::Options options() {
        TestHarness::Options o;
        o.loopbackAudio = true;
        o.initialState = [] { return std::make_shared<FlxState>(); };
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(Assets::loadManifest("default"));
        ASSERT_TRUE(Assets::loadManifest("songs"));
        Assets::cache.clear();
    }
    void TearDown() override {
        Assets::setPlaying(false);
        Assets::cache.clear();
    }
    TestHarness h{options()};
};

}  // namespace

// A switch keeps the persistent sounds and those the new screen holds; the rest leaves the cache and
// the device.
TEST_F(SoundCache, ASwitchDropsTheSoundsOnlyTheOldScreenUsed) {
    FlxG::switchState(std::make_shared<Holding>(kScroll));
    h.step();
    ASSERT_TRUE(Assets::cache.hasSound(kScroll));
    std::weak_ptr<Sound> scroll = Assets::cache.getSound(kScroll);
    Assets::getSound(kCancel)->persist = true;
    std::weak_ptr<Sound> confirm = Assets::getSound(kConfirm);  // cached, held by nothing yet

    FlxG::switchState(std::make_shared<Holding>(kConfirm));
    h.step();
    EXPECT_FALSE(Assets::cache.hasSound(kScroll));
    EXPECT_TRUE(scroll.expired());  // its device buffer went with it
    EXPECT_TRUE(Assets::cache.hasSound(kCancel));
    EXPECT_FALSE(confirm.expired());  // the new screen uses it: kept, not decoded again
    EXPECT_EQ(Assets::cache.getSound(kConfirm), confirm.lock());
}

TEST_F(SoundCache, APreloadCachesEverySoundOnceBeforeTheSongAndHoldsThem) {
    auto preload = std::make_unique<SoundPreload>(
        std::vector<std::string>{kInst, kVoices, kScroll, "assets/sounds/none.ogg"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!preload->ready() && std::chrono::steady_clock::now() < deadline) h.step();
    ASSERT_TRUE(preload->ready());
    EXPECT_TRUE(h.traced("no SOUND asset with id assets/sounds/none.ogg to preload"));
    for (const auto& id : {kInst, kVoices, kScroll}) {
        SCOPED_TRACE(id);
        const auto sound = Assets::cache.getSound(id);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->samples().empty());  // uploaded: held once, in the device
        EXPECT_GT(sound->residentBytes(), 0u);
    }

    FlxG::switchState(std::make_shared<FlxState>());
    h.step();
    EXPECT_TRUE(Assets::cache.hasSound(kInst)) << "a live preload keeps its sounds";
    preload.reset();
    FlxG::switchState(std::make_shared<FlxState>());
    h.step();
    EXPECT_FALSE(Assets::cache.hasSound(kInst));
}

// While playing, a sound that was not preloaded is traced and plays silent instead of being decoded
// on the main thread; a preloaded one plays.
TEST_F(SoundCache, AMissWhilePlayingIsATraceNotADecode) {
    SoundPreload preload({kVoices});
    preload.wait();
    Assets::setPlaying(true);
    FlxSound missed, preloaded;
    missed.loadEmbedded(kConfirm);
    preloaded.loadEmbedded(kVoices);
    EXPECT_TRUE(missed.empty());
    EXPECT_TRUE(h.traced("SOUND " + kConfirm + " was not preloaded"));
    EXPECT_FALSE(Assets::cache.hasSound(kConfirm));
    EXPECT_FALSE(preloaded.empty());

    Assets::setPlaying(false);
    missed.loadEmbedded(kConfirm);
    EXPECT_FALSE(missed.empty());
}

TEST_F(SoundCache, APreloadDroppedEarlyStopsWithoutWaitingForEverything) {
    { SoundPreload preload({kInst, kVoices}); }  // the worker stops after the sound it is on
    h.step();
    SUCCEED();
}
