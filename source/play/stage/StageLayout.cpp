// The twelve stage layouts. Each is built in its fixed creation order, which is also the drawing order of
// what it adds; scenery that never animates is made inactive so the engine skips its update. With
// distractions off the crowds, train, lights, flash background and car are not added.
#include "play/stage/StageLayout.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "play/stage/PropMotion.h"
#include "play/stage/StageEffects.h"
#include "rhythm/Record.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"

namespace {

using Kind = PropMotion::Kind;

// One row of an atlas animation list: Builder::atlas registers it under name, using the atlas
// frames whose names start with prefix. Effects and scripts play it by name, so a renamed row goes
// unmatched there.
struct Anim {
    const char* name;
    const char* prefix;
    double fps;
    bool looped;
};

// One stage sprite as the layout tables describe it, set up by chained calls in table order.
struct Prop {
    // Shared with the scene and the screen's fields: copying a Prop copies this pointer, not the
    // sprite, so later changes reach the one sprite that is drawn.
    std::shared_ptr<FlxSprite> sprite;

    // Width x factor (truncated), aspect kept, hitbox refitted.
    Prop& size(double factor) {
        // Works from the current width, so a second call multiplies: 1000 px at size(1.1) becomes
        // 1100, and again 1210. The hitbox refit has to follow, because it brings width up to the
        // scaled picture and keeps x and y at its top left corner.
        sprite->setGraphicSize(std::trunc(sprite->width * factor));
        sprite->updateHitbox();
        return *this;
    }
    // Share of the camera's movement the sprite follows: at 0.1 a 100 px pan shifts it by 10 px,
    // so it looks far away; 0 pins it to the screen, and above 1 it outruns the camera like
    // something close by.
    Prop& scroll(double sx, double sy) {
        sprite->scrollFactor.set(sx, sy);
        return *this;
    }
    Prop& scroll(double s) { return scroll(s, s); }
    Prop& smooth(bool on = true) {
        sprite->antialiasing = on;
        return *this;
    }
    // Skips the sprite's own update, which also advances animations and velocity, so a prop that
    // bops or drives must not have it. Props handed to Builder::move may still be still.
    Prop& still() {
        sprite->active = false;
        return *this;
    }
    Prop& alpha(double a) {
        sprite->setAlpha(a);
        return *this;
    }
    Prop& turned(double degrees) {
        sprite->angle = degrees;
        return *this;
    }
    Prop& hidden() {
        sprite->visible = false;
        return *this;
    }
    // The true forces a restart from the first frame even if this animation is already playing.
    Prop& play(const std::string& name) {
        sprite->animation.play(name, true);
        return *this;
    }
    // Lets a finished chain go straight into add() or a screen field. It returns an owning
    // pointer, so the sprite outlives the temporary Prop that the chained calls refer to.
    operator std::shared_ptr<FlxSprite>() const { return sprite; }
};

// The toolbox of one build() call: it makes props, adds them to the screen and starts their
// motions. The settings and song names are read once in the constructor, so all parts of a layout
// decide by the same values.
class Builder {
public:
    explicit Builder(PlayState& play)
        : play_(play),
          distractions(VeskEngineData::get<bool>("distractions")),
          antialiasing(VeskEngineData::get<bool>("antialiasing")),
          song(StringTools::toLowerCase(Dyn::toString(Record::get(PlayState::SONG, "song")))),
          key(PlayState::songKey()) {}

    // With no library given, the picture is found by the default rule (current level, then
    // shared), which the space stages and the plain stage use.
    Prop image(double x, double y, const std::string& picture, const Library& library = {}) {
        auto sprite = std::make_shared<FlxSprite>(x, y);
        sprite->loadGraphic(Paths::image(picture, library));
        return {uploaded(sprite)};
    }
    // The frames must be set before the animations, since addByPrefix looks its prefixes up among
    // them. Nothing plays yet: a looping prop needs play() in its chain, while a crowd waits for
    // its first beat.
    Prop atlas(double x, double y, const std::string& picture, std::initializer_list<Anim> anims,
               const Library& library = {}) {
        auto sprite = std::make_shared<FlxSprite>(x, y);
        sprite->setFrames(Paths::getSparrowAtlas(picture, library));
        for (const Anim& a : anims) sprite->animation.addByPrefix(a.name, a.prefix, a.fps, a.looped);
        return {uploaded(sprite)};
    }
    // The texture is made now, so a prop first shown mid-song (a window light, a flash) costs nothing then.
    static std::shared_ptr<FlxSprite> uploaded(std::shared_ptr<FlxSprite> sprite) {
        // A sprite without a graphic is passed through untouched.
        if (sprite->graphic()) sprite->graphic()->texture();
        return sprite;
    }
    // The sound a passing train or rock plays: in the engine's sound list (volume, pausing), not started.
    std::shared_ptr<FlxSound> sound(const std::string& name, const Library& library = {}) {
        auto s = std::make_shared<FlxSound>();
        s->loadEmbedded(Paths::sound(name, library));
        FlxG::sound.list.add(s);
        return s;
    }

    std::shared_ptr<FlxSprite> add(const std::shared_ptr<FlxSprite>& sprite) {
        play_.add(sprite);
        return sprite;
    }
    // The sprite is returned whether or not it was added, so fields such as phillyTrain or santa
    // are filled even with distractions off. A non-null field therefore does not mean that the
    // prop is on screen.
    std::shared_ptr<FlxSprite> addDistraction(const std::shared_ptr<FlxSprite>& sprite) {
        if (distractions) play_.add(sprite);
        return sprite;
    }

    // A motion bound through a screen field reads the field at every tick.
    void move(Kind kind, double intervalS, std::shared_ptr<FlxSprite> PlayState::*field) {
        // The weak pointer keeps a running motion from holding the screen alive; once the screen
        // is gone the lookup yields null. shared_from_this() needs the screen to be owned by a
        // shared_ptr already, so a layout cannot be built from the screen's constructor.
        PropMotion::start(kind, intervalS, [screen = std::weak_ptr<FlxBasic>(play_.shared_from_this()), field] {
            const auto alive = screen.lock();
            return alive ? static_cast<PlayState&>(*alive).*field : nullptr;
        });
    }
    // For props that no screen field names: the motion is given the sprite itself instead of a
    // lookup.
    void move(Kind kind, double intervalS, const std::shared_ptr<FlxSprite>& sprite) {
        PropMotion::start(kind, intervalS, sprite);
    }

    PlayState& play_;
    const bool distractions;
    const bool antialiasing;  // the save's smoothing, for the sprites that follow it
    const std::string song;   // the chart's song name in lower case
    const std::string key;    // the song key
};

const std::string week2 = "week2", week3 = "week3", week4 = "week4", week5 = "week5", week6 = "week6";

// ---- Layouts --------------------------------------------------------------------------------------------

void buildStage(Builder& b, PlayState& play) {
    PlayState::curStage = "stage";
    play.defaultCamZoom = 0.9;
    b.add(b.image(-600, -200, "stageback").scroll(0.9).smooth(b.antialiasing).still());
    b.add(b.image(-650, 600, "stagefront").size(1.1).scroll(0.9).smooth(b.antialiasing).still());
    b.add(b.image(-500, -300, "stagecurtains").size(0.9).scroll(1.3).smooth(b.antialiasing).still());
}

void buildHalloween(Builder& b, PlayState& play) {
    // The name differs from the layout's key, "halloween": code that tests curStage has to compare
    // with "spooky", while the layout and picture tables use the key.
    PlayState::curStage = "spooky";
    play.halloweenLevel = true;
    // The prefixes must match the frame names in the atlas, so their spelling has to stay. This
    // background is not made still, because the lightning is one of its animations.
    play.halloweenBG = b.add(b.atlas(-200, -100, "halloween_bg",
                                     {{"idle", "halloweem bg0", 30, true},
                                      {"lightning", "halloweem bg lightning strike", 24, false}},
                                     week2)
                                 .play("idle")
                                 .smooth(b.antialiasing));
    // StageEffects tests this flag, not the stage name, before it rolls for lightning or lists the
    // thunder sounds.
    play.isHalloween = true;
}

void buildPhilly(Builder& b, PlayState& play) {
    PlayState::curStage = "philly";
    b.add(b.image(-100, 0, "philly/sky", week3).scroll(0.1));
    // Kept in a variable because the windows take their x from it; they also share its scale of
    // 0.85 and scroll of 0.3, so they stay on the buildings as the camera moves.
    const auto city = b.add(b.image(-10, 0, "philly/city", week3).size(0.85).scroll(0.3));
    play.phillyCityLights = std::make_shared<FlxTypedGroup<FlxSprite>>();
    // Adding the group while it is still empty fixes its place in the drawing order: the windows
    // filled in below are drawn over the city but under whatever is added later.
    if (b.distractions) play.add(play.phillyCityLights);
    // All five windows start hidden. StageEffects::phillyBeat picks a lit one by its index in this
    // group on every fourth beat, so the city stays dark until the first such beat.
    for (int i = 0; i < 5; ++i)
        play.phillyCityLights->add(b.image(city->x, 0, "philly/win" + std::to_string(i), week3)
                                       .scroll(0.3)
                                       .hidden()
                                       .size(0.85)
                                       .smooth(b.antialiasing));
    const auto behindTrain = b.add(b.image(-40, 50, "philly/behindTrain", week3));
    // Added between the scenery behind it and the street, so the train passes in between. It waits
    // at x = 2000, to the right, and updateTrainPos moves it left in 400 px steps.
    play.phillyTrain = b.addDistraction(b.image(2000, 360, "philly/train", week3));
    // Loaded even with distractions off; only trainStart plays it, and that returns early in that
    // case.
    play.trainSound = b.sound("train_passes", week3);
    b.add(b.image(-40, behindTrain->y, "philly/street", week3));
}

void buildLimo(Builder& b, PlayState& play) {
    PlayState::curStage = "limo";
    play.defaultCamZoom = 0.9;
    b.add(b.image(-120, -50, "limo/limoSunset", week4).scroll(0.1));
    const auto bgLimo =
        b.add(b.atlas(-200, 480, "limo/bgLimo", {{"drive", "background limo pink", 24, true}}, week4).play("drive").scroll(0.4));
    // Here the dancers are not even built when distractions are off, so grpLimoDancers is not
    // filled and limoBeat checks it before use.
    if (b.distractions) {
        play.grpLimoDancers = std::make_shared<FlxTypedGroup<BackgroundDancer>>();
        play.add(play.grpLimoDancers);
        for (int i = 0; i < 5; ++i) {
            // Five dancers 370 px apart, at x = 130, 500, 870, 1240 and 1610. Their y is 480 - 400
            // = 80, and they share the limousine's scroll of 0.4, so they stay on its roof when
            // the camera moves.
            auto dancer = std::make_shared<BackgroundDancer>(130 + 370 * i, bgLimo->y - 400);
            dancer->scrollFactor.set(0.4, 0.4);
            play.grpLimoDancers->add(dancer);
        }
    }
    // Both are added by the set-up: the limousine between the girlfriend and the opponent, the car
    // once it is parked.
    play.limo = b.atlas(-120, 550, "limo/limoDrive", {{"drive", "Limo stage", 24, true}}, week4)
                    .play("drive")
                    .smooth(b.antialiasing);
    // Built regardless of the setting. placeCharacters parks and adds it, and its presence is what
    // makes listAssets list the car's sounds.
    play.fastCar = b.image(-300, 160, "limo/fastCarLol", week4);
}

void buildMall(Builder& b, PlayState& play) {
    PlayState::curStage = "mall";
    play.defaultCamZoom = 0.8;
    b.add(b.image(-1000, -500, "christmas/bgWalls", week5).smooth(b.antialiasing).scroll(0.2).still().size(0.8));
    // The animation is registered but not started: StageEffects::bopCrowds plays "bop" on each
    // beat, so the crowd holds still between the end of one bop and the next beat.
    play.upperBoppers = b.addDistraction(
        b.atlas(-240, -90, "christmas/upperBop", {{"bop", "Upper Crowd Bob", 24, false}}, week5)
            .smooth(b.antialiasing)
            .scroll(0.33)
            .size(0.85));
    b.add(b.image(-1100, -600, "christmas/bgEscalator", week5).smooth(b.antialiasing).scroll(0.3).still().size(0.9));
    b.add(b.image(370, -250, "christmas/christmasTree", week5).smooth(b.antialiasing).scroll(0.4));
    play.bottomBoppers = b.addDistraction(
        b.atlas(-300, 140, "christmas/bottomBop", {{"bop", "Bottom Level Boppers", 24, false}}, week5)
            .smooth(b.antialiasing)
            .scroll(0.9)
            .size(1));
    b.add(b.image(-600, 700, "christmas/fgSnow", week5).still().smooth(b.antialiasing));
    play.santa = b.addDistraction(
        b.atlas(-840, 150, "christmas/santa", {{"idle", "santa idle in fear", 24, false}}, week5).smooth(b.antialiasing));
}

void buildMallEvil(Builder& b, PlayState&) {
    PlayState::curStage = "mallEvil";
    b.add(b.image(-400, -500, "christmas/evilBG", week5).smooth(b.antialiasing).scroll(0.2).still().size(0.8));
    b.add(b.image(300, -300, "christmas/evilTree", week5).smooth(b.antialiasing).scroll(0.2));
    b.add(b.image(-200, 700, "christmas/evilSnow", week5).smooth(b.antialiasing));
}

// Pixel art: nothing is smoothed, and the six layers are sized together from the sky's width.
void buildSchool(Builder& b, PlayState& play) {
    PlayState::curStage = "school";
    const auto sky = b.add(b.image(0, 0, "weeb/weebSky", week6).scroll(0.1));
    const auto school = b.add(b.image(-200, 0, "weeb/weebSchool", week6).scroll(0.6, 0.9));
    const auto street = b.add(b.image(-200, 0, "weeb/weebStreet", week6).scroll(0.95));
    const auto backTrees = b.add(b.image(-30, 130, "weeb/weebTreesBack", week6).scroll(0.9));
    auto trees = std::make_shared<FlxSprite>(-580, -800);
    // This atlas is in the packer format and its animation is given by frame numbers, so it is
    // built by hand instead of through Builder::atlas, and the early upload has to be called
    // explicitly. The 19 frames at 12 fps loop in about 1.6 s.
    trees->setFrames(Paths::getPackerAtlas("weeb/weebTrees", week6));
    Builder::uploaded(trees);
    trees->animation.add("treeLoop", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 12);
    trees->animation.play("treeLoop");
    trees->scrollFactor.set(0.85, 0.85);
    b.add(trees);
    const auto petals =
        b.add(b.atlas(-200, -40, "weeb/petals", {{"leaves", "PETALS ALL", 24, true}}, week6).play("leaves").scroll(0.85));

    // Taken from the sky's unscaled width: a sky 300 px wide gives 1800, the back trees then get
    // 1440 and the trees 2520. Each layer keeps its own aspect ratio.
    const int widthBack = static_cast<int>(sky->width * 6);
    sky->setGraphicSize(widthBack);
    school->setGraphicSize(widthBack);
    street->setGraphicSize(widthBack);
    backTrees->setGraphicSize(static_cast<int>(widthBack * 0.8));
    trees->setGraphicSize(static_cast<int>(widthBack * 1.4));
    petals->setGraphicSize(widthBack);
    // Needed after resizing: without the refit each layer would stay scaled about its centre and
    // its x and y would no longer mark the corner of what is seen.
    for (const auto& layer : {sky, school, street, backTrees, trees, petals}) layer->updateHitbox();

    play.bgGirls = std::make_shared<BackgroundGirls>(-100, 190);
    play.bgGirls->scrollFactor.set(0.9, 0.9);
    // Compares the song key, whereas buildDarkSpace compares the chart's lower-case song name; the
    // two come from different sources and need not be spelled alike.
    if (b.key == "roses" && b.distractions) play.bgGirls->getScared();
    play.bgGirls->setGraphicSize(static_cast<int>(play.bgGirls->width * PlayState::daPixelZoom));
    play.bgGirls->updateHitbox();
    b.addDistraction(play.bgGirls);
}

void buildSchoolEvil(Builder& b, PlayState&) {
    PlayState::curStage = "schoolEvil";
    auto school = b.atlas(400, 200, "weeb/animatedEvilSchool", {{"idle", "background 2", 24, true}}, week6)
                      .play("idle")
                      .scroll(0.8, 0.9);
    school.sprite->scale.set(6, 6);  // about its centre: the hitbox is left as it was
    b.add(school);
}

// The floating stages of the space weeks share their floor and foreground rocks.
Prop spaceFloor(Builder& b, const std::string& picture) {
    // The animation has to be called "bop", as that is the name StageEffects plays on this sprite
    // each beat. It does not loop, so it rests on its last frame until the next beat restarts it.
    return b.atlas(-500, -330, picture, {{"bop", "Stage Bop", 24, false}}).size(1.2).smooth();
}
void addForegroundRocks(Builder& b) {
    // At a scroll of 1.6 these rocks pass faster than the camera and look nearest to the viewer.
    // No field refers to them, so the motion gets the sprite itself.
    b.move(Kind::LowBob, 3, b.add(b.image(-1620, -160, "space/spacerocksFG").size(1.3).scroll(1.6).smooth().still()));
}
Prop holoCrowd(Builder& b, const std::string& picture) {
    return b.atlas(-360, -360, picture, {{"bop", "Holo Boppers", 24, false}}).size(1.15).scroll(0.2).smooth();
}
Prop tintedSky(Builder& b) { return b.image(-500, -220, "space/tintedSpaceBG").size(1.7).scroll(0.1).smooth().still(); }
// The passing rock of the dark stages, with its sound; nothing sets it going but a script.
void addPassingRock(Builder& b, PlayState& play) {
    // Borrows the train's fields, but StageEffects::updateTrain returns unless curStage is
    // "philly", so the frame loop does not step this rock even if trainMoving is set.
    play.phillyTrain = b.addDistraction(b.image(2000, -50, "space/zippyrocks"));
    play.trainSound = b.sound("asteroids_pass");
}

void buildSpace(Builder& b, PlayState& play) {
    PlayState::curStage = "space";
    play.defaultCamZoom = 0.7;
    b.add(b.image(-450, -160, "space/spaceBG").size(1.5).scroll(0.1).smooth().still());
    // Same position, size and scroll as the background under it, so it covers that exactly once
    // its alpha is raised from 0. It is drawn below the crowd, the rocks and the floor added next.
    play.spaceBGflash = b.addDistraction(b.image(-450, -160, "space/spaceBGflash").size(1.5).scroll(0.1).smooth().alpha(0));
    play.holoBoppers = b.add(holoCrowd(b, "space/holoBop"));
    b.move(Kind::HighBob, 3.2, &PlayState::holoBoppers);
    b.move(Kind::ShortBob, 3, b.add(b.image(-360, -30, "space/spacerocks").scroll(0.4).smooth().still()));
    play.spacestage = b.add(spaceFloor(b, "space/spacestage"));
    addForegroundRocks(b);
}

void buildDarkSpace(Builder& b, PlayState& play) {
    PlayState::curStage = "darkSpace";
    play.defaultCamZoom = 0.6;
    // The song selects the variant: "gravity" gets an animated sky, "security" its own crowd and
    // floor, and other songs the tinted sky with the normal crowd and floor.
    // StageEffects::bopCrowds makes the same "security" test to choose which fields to bop, so the
    // two must change together.
    const bool gravity = b.song == "gravity", security = b.song == "security";
    if (gravity) {
        play.darkSpaceBG = b.add(
            b.atlas(-500, -220, "space/darkSpaceBG", {{"bloop", "Bg Bloop", 6, true}}).size(1.7).scroll(0.1).smooth());
        play.darkSpaceBG->animation.play("bloop", true);
    } else {
        b.add(tintedSky(b));
    }
    if (security) {
        play.holoEmptyV = b.add(holoCrowd(b, "space/holoEmpty-V"));
        b.move(Kind::HighBob, 3.2, &PlayState::holoEmptyV);
    } else {
        play.holoEmpty = b.add(holoCrowd(b, "space/holoEmpty"));
        // Lies exactly over holoEmpty but starts invisible. Both get the same bob and the same
        // beat animation, so they stay aligned when the alpha of either changes.
        play.holoEmptyAlt = b.add(holoCrowd(b, "space/holoEmptyAlt").alpha(0));
        b.move(Kind::HighBob, 3.2, &PlayState::holoEmpty);
        b.move(Kind::HighBob, 3.2, &PlayState::holoEmptyAlt);
    }
    addPassingRock(b, play);
    b.move(Kind::ShortBob, 3, b.add(b.image(-360, -30, "space/darkSpacerocks").scroll(0.4).smooth().still()));
    // Holds the intact state and two breaks in one sprite, starting on "init". Added after the
    // passing rock, so it is drawn in front of it.
    play.bgBreak = b.add(b.atlas(-320, -500, "space/bgBreak",
                                 {{"init", "Initial", 12, false}, {"break1", "1st Break", 12, false},
                                  {"break2", "2nd Break", 12, false}})
                             .size(1.3)
                             .scroll(0.1)
                             .smooth());
    play.bgBreak->animation.play("init", true);
    // Only one of the two floor fields is filled here, so users of either have to allow for the
    // other being empty.
    if (security) play.spacestageAlt = b.add(spaceFloor(b, "space/spacestageAlt"));
    else play.spacestage = b.add(spaceFloor(b, "space/spacestage"));
    addForegroundRocks(b);
    // Shown in the opponent's place at scripted beats; the set-up adds it after the characters.
    play.specialAnim = b.atlas(-340, -70, "space/specialAnim",
                               {{"pose", "Zarn Pose", 12, false}, {"wink", "Zarn Wink", 12, false},
                                {"flinch", "Flinch A", 12, false}, {"secondflinch", "Flinch B", 12, false},
                                {"snap", "Snap A", 12, false}, {"secondsnap", "Snap B", 12, false}})
                           .alpha(0)
                           .smooth();
}

void buildOblivion(Builder& b, PlayState& play) {
    PlayState::curStage = "oblivion";
    play.defaultCamZoom = 0.6;
    b.add(tintedSky(b));
    // Three layers from the same corner, each larger and with more scroll than the last (0.1,
    // 0.22, 0.35), so they drift apart as the camera moves and give depth.
    play.oblivionDark1 = b.add(b.image(-720, -240, "space/oblivionDark1").size(1.25).scroll(0.1).smooth().still());
    play.oblivionDark2 = b.add(b.image(-720, -240, "space/oblivionDark2").size(1.4).scroll(0.22).smooth().still());
    play.oblivionDark3 = b.add(b.image(-720, -240, "space/oblivionDark3").size(1.6).scroll(0.35).smooth().still());
    play.holoBroken = b.add(b.image(-900, 200, "space/holoBroken").size(1.4).scroll(0.45).smooth().still());
    b.move(Kind::HalfTurnSpin, 0.01, &PlayState::holoBroken);
    play.bgGlitch = b.add(
        b.atlas(-820, -680, "space/bgGlitch", {{"glitch", "Glitch FX", 10, true}}).size(1.1).scroll(0.3).smooth().alpha(0));
    // Loops from the start although it is invisible, so raising the alpha shows a glitch that is
    // already running.
    play.bgGlitch->animation.play("glitch", true);
    addPassingRock(b, play);
    play.neoBoppin =
        b.add(b.atlas(-540, -240, "space/neoBop", {{"bop", "Neo Boppin", 24, false}}).size(1.2).scroll(0.5).smooth());
    play.spacestage = b.add(spaceFloor(b, "space/spacestage"));
    addForegroundRocks(b);
    // Both are added by the set-up after the characters: the special animations, then the tint on top.
    play.specialAnim = b.atlas(-340, -70, "space/specialAnim",
                               {{"scream", "Scream", 20, true}, {"succ", "Succ", 20, true},
                                {"stunned", "Stunned", 12, true}, {"defeat", "Defeat", 12, false}})
                           .alpha(0)
                           .smooth();
    play.camTint = b.image(-450, -410, "space/camTint").size(1.44).scroll(0).smooth().still();
    // Centres the tint, replacing the x given above; it must come after size(), which changes the
    // width. With a 1280 px screen and a tint 1440 px wide, x is 640 - 720 = -80. The scroll of 0
    // then holds it there wherever the camera goes.
    play.camTint->x = FlxG::width / 2.0 - play.camTint->width / 2;
}

void buildMetro(Builder& b, PlayState& play) {
    PlayState::curStage = "metro";
    play.defaultCamZoom = 0.75;
    b.add(b.image(-300, -220, "space/metroSky").size(1.3).scroll(0.1).smooth().still());
    b.add(b.image(-200, 230, "space/metroCityBG").size(1.2).scroll(0.2).smooth().still());
    // The two lights start tilted 20 degrees to opposite sides, and each has its own swing kind,
    // so they do not move as a pair.
    b.move(Kind::Swing1, 0.01,
           b.add(b.image(-120, 50, "space/metroLightB").size(1.1).scroll(0.4).smooth().still().turned(-20)));
    b.move(Kind::Swing2, 0.01,
           b.add(b.image(680, 50, "space/metroLightG").size(1.1).scroll(0.4).smooth().still().turned(20)));
    // Has no scroll() call, so it keeps the default factor of 1 and moves fully with the camera.
    b.add(b.image(-570, 40, "space/metroRoof").size(1.4).smooth().still());
}

using Layout = void (*)(Builder&, PlayState&);

// Maps the keys that stageKey() returns to their build functions. A new stage needs a row here
// and, to have its pictures decoded ahead, one in pictureTable().
const std::map<std::string, Layout>& layouts() {
    // Filled on the first call, not at program start, so it does not depend on the order in which
    // other globals are initialised.
    static const std::map<std::string, Layout> table{
        {"stage", buildStage},         {"halloween", buildHalloween}, {"philly", buildPhilly},
        {"limo", buildLimo},           {"mall", buildMall},           {"mallEvil", buildMallEvil},
        {"school", buildSchool},       {"schoolEvil", buildSchoolEvil}, {"space", buildSpace},
        {"darkSpace", buildDarkSpace}, {"oblivion", buildOblivion},   {"metro", buildMetro}};
    return table;
}

}  // namespace

namespace {
struct StagePictures {
    std::string library;  // "" for the default rule (current level, then shared)
    std::vector<std::string> names;
};

// Kept beside the layouts above: a picture they load that is missing here is decoded as the layout
// is built instead of ahead (the set-up test of every layout finds it).
const std::map<std::string, StagePictures>& pictureTable() {
    // A row covers every variant of its stage: "darkSpace" lists both crowds and both floors
    // although one song shows only one set. "limo/limoDancer" and "weeb/bgFreaks" are named by no
    // layout function above, so searching those functions will not find them.
    static const std::map<std::string, StagePictures> table{
        {"stage", {"", {"stageback", "stagefront", "stagecurtains"}}},
        {"halloween", {week2, {"halloween_bg"}}},
        {"philly", {week3, {"philly/sky", "philly/city", "philly/win0", "philly/win1", "philly/win2", "philly/win3",
                            "philly/win4", "philly/behindTrain", "philly/train", "philly/street"}}},
        {"limo", {week4, {"limo/limoSunset", "limo/bgLimo", "limo/limoDancer", "limo/limoDrive", "limo/fastCarLol"}}},
        {"mall", {week5, {"christmas/bgWalls", "christmas/upperBop", "christmas/bgEscalator", "christmas/christmasTree",
                          "christmas/bottomBop", "christmas/fgSnow", "christmas/santa"}}},
        {"mallEvil", {week5, {"christmas/evilBG", "christmas/evilTree", "christmas/evilSnow"}}},
        {"school", {week6, {"weeb/weebSky", "weeb/weebSchool", "weeb/weebStreet", "weeb/weebTreesBack", "weeb/weebTrees",
                            "weeb/petals", "weeb/bgFreaks"}}},
        {"schoolEvil", {week6, {"weeb/animatedEvilSchool"}}},
        {"space", {"", {"space/spaceBG", "space/spaceBGflash", "space/holoBop", "space/spacerocks", "space/spacestage",
                        "space/spacerocksFG"}}},
        {"darkSpace", {"", {"space/darkSpaceBG", "space/tintedSpaceBG", "space/holoEmpty-V", "space/holoEmpty",
                            "space/holoEmptyAlt", "space/zippyrocks", "space/darkSpacerocks", "space/bgBreak",
                            "space/spacestageAlt", "space/spacestage", "space/spacerocksFG", "space/specialAnim"}}},
        {"oblivion", {"", {"space/tintedSpaceBG", "space/oblivionDark1", "space/oblivionDark2", "space/oblivionDark3",
                           "space/holoBroken", "space/bgGlitch", "space/zippyrocks", "space/neoBop", "space/spacestage",
                           "space/spacerocksFG", "space/specialAnim", "space/camTint"}}},
        {"metro", {"", {"space/metroSky", "space/metroCityBG", "space/metroLightB", "space/metroLightG",
                        "space/metroRoof"}}},
    };
    return table;
}
}  // namespace

// Takes a key as stageKey() returns it, not a curStage name. An unknown key gives an empty list,
// although build() would fall back to the plain stage for it; that stage's pictures are then
// decoded during the build.
std::vector<std::string> StageLayout::pictures(const std::string& key) {
    const auto found = pictureTable().find(key);
    if (found == pictureTable().end()) return {};
    const StagePictures& stage = found->second;
    const Library library = stage.library.empty() ? Library{} : Library(stage.library);
    std::vector<std::string> ids;
    for (const auto& name : stage.names) ids.push_back(Paths::image(name, library));
    return ids;
}

// The sounds a layout loads as it is built (the passing train or rock).
std::vector<std::string> StageLayout::sounds(const std::string& key) {
    // Names and libraries must match the sound() calls in buildPhilly and addPassingRock, or a
    // different sound is prepared from the one the layout loads.
    if (key == "philly") return {Paths::sound("train_passes", Library(week3))};
    if (key == "darkSpace" || key == "oblivion") return {Paths::sound("asteroids_pass")};
    return {};
}

std::string StageLayout::stageKey() {
    const Value& stage = Record::get(PlayState::SONG, "stage");
    // A stage named in the chart wins over the week, even if the name is unknown; build() handles
    // that case. "metro" is reached only this way, since no week below leads to it.
    if (!stage.is_null()) return Dyn::toString(stage);
    const std::string song = PlayState::songKey();
    // The fallback for charts without a stage. Three weeks also look at the song: in week 5
    // "winter-horrorland" gives "mallEvil" and the other songs "mall". Weeks outside 2 to 8 get
    // the plain stage.
    switch (PlayState::storyWeek) {
        case 2: return "halloween";
        case 3: return "philly";
        case 4: return "limo";
        case 5: return song == "winter-horrorland" ? "mallEvil" : "mall";
        case 6: return song == "thorns" ? "schoolEvil" : "school";
        case 7: return "space";
        case 8: return song == "singularity" ? "oblivion" : "darkSpace";
        default: return "stage";
    }
}

void StageLayout::build(PlayState& play) {
    Builder builder(play);
    // A key without a layout falls back to buildStage, which also sets curStage to "stage", so the
    // beat effects and character positions agree with what was built.
    const auto layout = layouts().find(stageKey());
    (layout != layouts().end() ? layout->second : buildStage)(builder, play);
}

// Shifts the characters from where they stand now, so it must run once per set-up: a second call
// would add the offsets again. It reads the curStage that build() sets, and all three characters
// must exist, as they are dereferenced unchecked. Stages without a branch, such as "philly", leave
// them in place.
void StageLayout::placeCharacters(PlayState& play) {
    auto& bf = *PlayState::boyfriend;
    auto& gf = *PlayState::gf;
    auto& dad = *PlayState::dad;
    const std::string& stage = PlayState::curStage;
    if (stage == "darkSpace") {
        if (StringTools::toLowerCase(Dyn::toString(Record::get(PlayState::SONG, "song"))) == "security") {
            bf.x += 90;
            bf.y += 20;
            gf.x += 40;
        }
        // Applies to every song on this stage; only the shifts of the other two characters above
        // are limited to "security".
        dad.x -= 510;
        dad.y -= 20;
    } else if (stage == "limo") {
        bf.y -= 220;
        bf.x += 260;
        if (VeskEngineData::get<bool>("distractions") && play.fastCar) {
            // Parks the car at x = -12600, at a random height from 140 to 250, and allows it to
            // drive. Doing this before add() means it is not drawn at the position it was built
            // with.
            play.resetFastCar();
            play.add(play.fastCar);
        }
    } else if (stage == "mall") {
        bf.x += 200;
    } else if (stage == "mallEvil") {
        bf.x += 320;
        dad.y -= 80;
    } else if (stage == "metro") {
        bf.x += 50;
        bf.y += 20;
        dad.x -= 120;
        dad.y -= 50;
    } else if (stage == "oblivion" || stage == "space") {
        dad.x -= 510;
        dad.y -= 20;
    } else if (stage == "school" || stage == "schoolEvil") {
        bf.x += 200;
        bf.y += 220;
        gf.x += 180;
        gf.y += 300;
    }
}
