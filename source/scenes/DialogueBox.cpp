// The dialogue box: skins by song, the speaker-code table, typing one line per ACCEPT and the fade-out.
#include "scenes/DialogueBox.h"

#include <map>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "play/PlayState.h"
#include "settings/PlayerSettings.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "text/FlxTypeText.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {

// Turns a song name into a skin with its art, music and blip, then plays a conversation line by
// line. The constructor builds the layers; update waits for the box's opening animation, starts
// the first line, and on ACCEPT drops the front line and starts the next. Starting a line strips
// its speaker code, types the rest and lets the code pick portrait and blip. ACCEPT on the last
// line starts the fade, and a timer then hands control back through finishThing.
constexpr double backdropAlpha = 0.7;
constexpr double pixelScale = 0.9;  // of PlayState::daPixelZoom
constexpr double typingDelayS = 0.04;
// Covers the longest fade of both skins: the pixel steps take 5 × 0.2 = 1.0 s, the slowest space
// tween 1.2 s.
constexpr double endingS = 1.2;

// Who speaks on a line: the portrait shown (the other is hidden), the animation it plays and the blip
// field that types from then on (none: the pixel skin's "enter" rule, the blip stays).
struct Speaker {
    bool right;
    const char* animation;
    std::string DialogueBox::*blip;
};

// Built once, on the first call, and shared by all boxes. The blips are pointers to members, so
// the table holds no sound names itself; applySpeaker reads the name from the box at hand.
const std::map<std::string, Speaker>& speakers() {
    static const std::map<std::string, Speaker> table = {
        {"a1", {true, "accrnormal", &DialogueBox::accrTextsound}},
        {"a2", {true, "accrumm", &DialogueBox::accrTextsound}},
        {"ac1", {false, "aczarnnormal", &DialogueBox::acnormTextsound}},
        {"ac2", {false, "aczarnmad", &DialogueBox::acnormTextsound}},
        {"ac3", {false, "aczarnyell", &DialogueBox::acyellTextsound}},
        {"bf", {true, "enter", nullptr}},
        {"bf1", {true, "bfnormal", &DialogueBox::bfTextsound}},
        {"bf2", {true, "bfsmug", &DialogueBox::bfTextsound}},
        {"bf3", {true, "bfumm", &DialogueBox::bfTextsound}},
        {"bf4", {true, "bfready", &DialogueBox::bfTextsound}},
        {"dad", {false, "enter", nullptr}},
        {"z1", {false, "zarnnormal", &DialogueBox::znormTextsound}},
        {"z2", {false, "zarnsmug", &DialogueBox::znormTextsound}},
        {"z3", {false, "zarnumm", &DialogueBox::znormTextsound}},
        {"z4", {false, "zarnwornout", &DialogueBox::znormTextsound}},
        {"z5", {false, "zarnmad", &DialogueBox::zmadTextsound}},
        {"z6", {false, "zarnrage", &DialogueBox::zmadTextsound}},
        {"z7", {false, "zarncrazy", &DialogueBox::znormTextsound}},
        {"z8", {false, "zarndark", &DialogueBox::znormTextsound}},
    };
    return table;
}

// Matches exactly, so the name must already be in lower case: "Event Horizon" would give None,
// "event horizon" gives Space.
DialogueBox::Skin skinOf(const std::string& song) {
    if (song == "senpai" || song == "roses" || song == "thorns") return DialogueBox::Skin::Pixel;
    for (const char* space : {"asteroids", "event horizon", "gravity", "singularity", "ultraviolet", "weightless"})
        if (song == space) return DialogueBox::Skin::Space;
    return DialogueBox::Skin::None;
}

// The pictures a song's skin draws and the typing sound it opens with (keys; empty: none).
struct SkinArt {
    std::string box, portraitLeft, portraitRight, cursor, face;
    std::string blip;  // the typing sound the box opens with
};

// The values in braces follow the field order of SkinArt. A song without a skin gets empty strings
// throughout, which pictures and sounds skip.
SkinArt artOf(const std::string& song) {
    switch (skinOf(song)) {
        case DialogueBox::Skin::Space:
            return {"space/dialogueBox-space", song == "singularity" ? "space/aczarnPics" : "space/zarnPics",
                    "space/bfPics", "space/arrow_textbox", "", "Textsounds/ZnormText"};
        case DialogueBox::Skin::Pixel: {
            const std::string box = song == "roses"    ? "weeb/pixelUI/dialogueBox-senpaiMad"
                                    : song == "thorns" ? "weeb/pixelUI/dialogueBox-evil"
                                                       : "weeb/pixelUI/dialogueBox-pixel";
            return {box, "weeb/senpaiPortrait", "weeb/bfPortrait", "weeb/pixelUI/hand_textbox",
                    song == "thorns" ? "weeb/spiritFaceForward" : "", "pixelText"};
        }
        case DialogueBox::Skin::None: break;
    }
    return {};
}

constexpr const char* angrySound = "ANGRY_TEXT_BOX";  // the roses box opens with it

// The music a song's dialogue plays from the start (a music key; empty: none).
std::string musicOf(const std::string& song) {
    if (song == "senpai") return "Lunchbox";
    if (song == "thorns") return "LunchboxScary";
    if (song == "singularity") return "FinalAmbience";
    return "";
}

// Graphic width = the integer part of factor × frame width, the height in proportion.
void scaleBy(FlxSprite& sprite, double factor) { sprite.setGraphicSize(static_cast<int>(sprite.frameWidth * factor)); }

// playMusic sets FlxG::sound.music, which the next call needs. The track starts silent and rises
// to 0.8 volume within one second.
void startMusic(const std::string& key) {
    FlxG::sound.playMusic(Paths::music(key), 0);
    FlxG::sound.music->fadeIn(1, 0, 0.8);
}

// The speech box's two animations: the opening one and the single resting frame.
void addBoxAnimations(FlxSprite& sprite, const std::string& atlas, const std::string& opening,
                      const std::string& prefix, double openingFps, int restIndex) {
    // The frames come first, because the animations are looked up by prefix among them.
    sprite.setFrames(Paths::getSparrowAtlas(atlas));
    sprite.animation.addByPrefix(opening, prefix, openingFps, false);
    // A single index makes a still picture, so the frame rate has nothing to advance.
    sprite.animation.addByIndices("normal", prefix, {restIndex}, "", 24);
}

void lowerAlpha(FlxSprite& sprite, double by) { sprite.setAlpha(sprite.alpha - by); }

}  // namespace

// --- Construction -------------------------------------------------------------------------------------

std::vector<std::string> DialogueBox::pictures(const std::string& song) {
    // Lower-cased as in the constructor, so both reach the same art for the same song.
    const SkinArt art = artOf(StringTools::toLowerCase(song));
    std::vector<std::string> ids;
    for (const std::string* key : {&art.box, &art.portraitLeft, &art.portraitRight, &art.cursor, &art.face})
        if (!key->empty()) ids.push_back(Paths::image(*key));
    return ids;
}

// Lists what the constructor itself starts or loads: the music, the opening blip and the roses
// impact. Blips picked later by speaker codes and the click sounds are not in it.
std::vector<std::string> DialogueBox::sounds(const std::string& song) {
    const std::string name = StringTools::toLowerCase(song);
    std::vector<std::string> ids;
    if (const std::string key = musicOf(name); !key.empty()) ids.push_back(Paths::music(key));
    if (const std::string blip = artOf(name).blip; !blip.empty()) ids.push_back(Paths::sound(blip));
    if (name == "roses") ids.push_back(Paths::sound(angrySound));
    return ids;
}

// Reads the song from PlayState::SONG, which must therefore be set before a box is built; without
// a "song" entry the name is empty and the skin None. The add calls fix the layering from back to
// front: backdrop, face, portraits, speech box, cursor, shadow, typed text.
DialogueBox::DialogueBox(bool /*talkingRight*/, std::vector<std::string> lines) {
    // Keeps dialogueList.front() valid, which starting a line relies on without checking.
    if (lines.empty()) lines.emplace_back();
    song_ = PlayState::SONG.is_object() && PlayState::SONG.contains("song")
                ? StringTools::toLowerCase(Dyn::toString(PlayState::SONG["song"]))
                : std::string();
    skin_ = skinOf(song_);
    const SkinArt art = artOf(song_);

    if (const std::string music = musicOf(song_); !music.empty()) startMusic(music);

    bgFade = std::make_shared<FlxSprite>(-200, -200);
    bgFade->makeGraphic(static_cast<int>(FlxG::width * 1.3), static_cast<int>(FlxG::height * 1.3),
                        static_cast<int>(0xFFB3DFD8u));
    bgFade->scrollFactor.set(0, 0);
    bgFade->alpha = 0;
    add(bgFade);

    // Five steps of 0.7 / 5 = 0.14, one every 0.83 s, bring the backdrop to 0.7 after 4.15 s; the
    // min stops rounding from passing it. The timer holds the sprite and not the box.
    if (skin_ == Skin::Pixel) {
        std::make_shared<FlxTimer>()->start(0.83, [backdrop = bgFade](FlxTimer&) {
            backdrop->alpha = std::min(backdrop->alpha + backdropAlpha / 5, backdropAlpha);
        }, 5);
    } else {
        // Here the backdrop waits 1.1 s and then glides, reaching 0.7 at 2.3 s.
        auto backdrop = bgFade;
        std::make_shared<FlxTimer>()->start(1.1, [backdrop](FlxTimer&) {
            FlxTween::tween(backdrop, {{"alpha", backdropAlpha}}, 1.2, {.ease = FlxEase::quadOut});
        });
    }

    // Both boxes exist in either skin, so the centring and update's loop need no null check. Only
    // the one belonging to the skin gets frames and is added.
    box = std::make_shared<FlxSprite>(-20, 45);
    spacebox = std::make_shared<FlxSprite>(-20, 350);

    if (skin_ == Skin::Space) {
        addBoxAnimations(*spacebox, art.box, "spaceOpen", "Text Box Appear", 20, 6);
        spacebox->antialiasing = true;
    } else if (song_ == "roses") {
        FlxG::sound.play(Paths::sound(angrySound));
        addBoxAnimations(*box, art.box, "normalOpen", "SENPAI ANGRY IMPACT SPEECH", 24, 4);
    } else if (song_ == "senpai") {
        addBoxAnimations(*box, art.box, "normalOpen", "Text Box Appear", 24, 4);
    } else if (song_ == "thorns") {
        addBoxAnimations(*box, art.box, "normalOpen", "Spirit Textbox spawn", 24, 11);
        // Added before the portraits and the box, so it draws behind them.
        auto face = std::make_shared<FlxSprite>(320, 170);
        face->loadGraphic(Paths::image(art.face));
        scaleBy(*face, 6);
        add(face);
    } else {
        // Not one of the story songs: only the backdrop, and the gameplay screen never shows it.
        dialogueList = std::move(lines);
        // Portraits, texts and cursors stay null on this path, which is why update returns early
        // for Skin::None.
        return;
    }

    dialogueList = std::move(lines);

    // Portraits are added before the speech box, so the box covers them where they overlap.
    if (skin_ == Skin::Pixel) buildPixelPortraits(art.portraitLeft, art.portraitRight);
    else buildSpacePortraits(art.portraitLeft, art.portraitRight);

    if (skin_ == Skin::Pixel) {
        box->animation.play("normalOpen");
        scaleBy(*box, PlayState::daPixelZoom * pixelScale);
        box->updateHitbox();
        add(box);
        handSelect = std::make_shared<FlxSprite>(FlxG::width * 0.9, FlxG::height * 0.9);
        handSelect->loadGraphic(Paths::image(art.cursor));
        add(handSelect);
    } else {
        spacebox->animation.play("spaceOpen");
        spacebox->antialiasing = true;
        scaleBy(*spacebox, 1.5);
        spacebox->updateHitbox();
        add(spacebox);
        arrowSelect = std::make_shared<FlxSprite>(1000, 500);
        arrowSelect->loadGraphic(Paths::image(art.cursor));
        scaleBy(*arrowSelect, 0.3);
        arrowSelect->antialiasing = true;
        add(arrowSelect);
    }

    // Centring uses the sprite's width, which updateHitbox has just set to the scaled size; done
    // earlier, it would centre by the unscaled width.
    box->screenCenter(FlxAxes::X);
    spacebox->screenCenter(FlxAxes::X);
    // Replaces the x of -20 given at creation. The space portraits keep their fixed places at 180
    // and 760.
    if (skin_ == Skin::Pixel) portraitLeft->screenCenter(FlxAxes::X);

    buildTexts(art.blip);
}

void DialogueBox::buildPixelPortraits(const std::string& leftAtlas, const std::string& rightAtlas) {
    const auto portrait = [this](double x, const std::string& atlas, const std::string& prefix) {
        auto sprite = std::make_shared<FlxSprite>(x, 40);
        sprite->setFrames(Paths::getSparrowAtlas(atlas));
        sprite->animation.addByPrefix("enter", prefix, 24, false);
        scaleBy(*sprite, PlayState::daPixelZoom * pixelScale);
        sprite->updateHitbox();
        sprite->scrollFactor.set(0, 0);
        add(sprite);
        // Stays hidden until a speaker code asks for it. The "enter" rule in applySpeaker depends
        // on this, as it plays the entrance only for a hidden portrait.
        sprite->visible = false;
        return sprite;
    };
    portraitLeft = portrait(-20, leftAtlas, "Senpai Portrait Enter");
    portraitRight = portrait(0, rightAtlas, "Boyfriend portrait enter");
}

void DialogueBox::buildSpacePortraits(const std::string& leftAtlas, const std::string& rightAtlas) {
    // Set only here, so in the pixel skin these names stay empty, which setBlip takes as having no
    // sound. They carry no folder; setBlip puts "Textsounds/" in front.
    znormTextsound = "ZnormText";
    zmadTextsound = "ZmadText";
    acnormTextsound = "ACnormText";
    acyellTextsound = "ACyellText";
    bfTextsound = "BfText";
    accrTextsound = "AccrText";

    struct Animation {
        const char* name;
        const char* prefix;
        bool looped;
    };
    const auto portrait = [this](double x, double y, const std::string& atlas, const std::vector<Animation>& animations) {
        auto sprite = std::make_shared<FlxSprite>(x, y);
        sprite->setFrames(Paths::getSparrowAtlas(atlas));
        for (const auto& a : animations) sprite->animation.addByPrefix(a.name, a.prefix, 20, a.looped);
        scaleBy(*sprite, 0.8);
        sprite->updateHitbox();
        sprite->scrollFactor.set(0, 0);
        sprite->antialiasing = true;
        add(sprite);
        sprite->visible = false;
        return sprite;
    };
    // The left atlas decides which codes have an animation: ac1 to ac3 for singularity, z1 to z8
    // for the other space songs. A new mood needs an entry both here and in the speaker table,
    // under the same animation name.
    if (song_ == "singularity") {
        portraitLeft = portrait(180, 100, leftAtlas,
                                {{"aczarnnormal", "Zarn Normal", false}, {"aczarnmad", "Zarn Mad", false},
                                 {"aczarnyell", "Zarn Yell", true}});
    } else {
        portraitLeft = portrait(180, 100, leftAtlas,
                                {{"zarnnormal", "Zarn Normal", false}, {"zarnsmug", "Zarn Smug", false},
                                 {"zarnumm", "Zarn Umm", false}, {"zarnwornout", "Zarn Worn Out", false},
                                 {"zarnmad", "Zarn Mad", false}, {"zarnrage", "Zarn Rage", false},
                                 {"zarncrazy", "Zarn Crazy", false}, {"zarndark", "Zarn Dark", false}});
    }
    portraitRight = portrait(760, 110, rightAtlas,
                             {{"bfnormal", "Bf Normal", false}, {"bfsmug", "Bf Smug", false},
                              {"bfumm", "Bf Umm", false}, {"bfready", "Bf Ready", false},
                              {"accrnormal", "Accretion Normal", false}, {"accrumm", "Accretion Umm", false}});
}

void DialogueBox::buildTexts(const std::string& blip) {
    // The cast drops the fraction, so the field has a whole width: 1280 pixels of screen would
    // give 768.
    const double fieldWidth = static_cast<int>(FlxG::width * 0.6);
    const bool pixel = skin_ == Skin::Pixel;
    const bool singularity = song_ == "singularity";
    const std::string font = pixel ? "Tide Pixel Bold" : "Tide Sans Bold";
    const int size = pixel ? 32 : 40;

    // The shadow sits 2 pixels right of and below the typed text in the pixel skin and 5 in the
    // space skin. Both share width, font and size, so their lines break alike, and adding it first
    // keeps it underneath.
    dropText = pixel ? std::make_shared<FlxText>(242, 502, fieldWidth, "", size)
                     : std::make_shared<FlxText>(258, 515, fieldWidth, "", size);
    dropText->setFont(font);
    dropText->color = static_cast<int>(pixel ? 0xFFD89494u : singularity ? 0xFF101010u : 0xFF020222u);
    add(dropText);

    swagDialogue = pixel ? std::make_shared<FlxTypeText>(240, 500, fieldWidth, "", size)
                         : std::make_shared<FlxTypeText>(253, 510, fieldWidth, "", size);
    swagDialogue->setFont(font);
    swagDialogue->color = static_cast<int>(pixel ? 0xFF3F2021u : singularity ? 0xFFF173D6u : 0xFFF1B9FFu);
    // Kept in blip_ as well, so that setBlip or destroy can release it later.
    blip_ = FlxG::sound.load(Paths::sound(blip), pixel ? 0.6 : 0.5);
    swagDialogue->sounds = {blip_};
    add(swagDialogue);
}

// --- Frame loop ---------------------------------------------------------------------------------------

void DialogueBox::update(double elapsed) {
    if (skin_ == Skin::None) {  // a backdrop only: nothing to type
        FlxTypedSpriteGroup::update(elapsed);
        return;
    }
    // Repeated every frame, because applySpeaker makes the left portrait visible again whenever a
    // left-side code starts a line.
    if (song_ == "roses") portraitLeft->visible = false;
    if (song_ == "thorns") {
        portraitLeft->visible = false;
        swagDialogue->color = static_cast<int>(0xFFFFFFFFu);
        dropText->color = static_cast<int>(0xFF000000u);
    }

    // Copied before the group updates below and types further, so the shadow may trail the text by
    // one update.
    dropText->setText(swagDialogue->text());

    // Checking the name makes this fire once: after the switch to "normal" it no longer matches.
    // The first line waits for this flag, so an opening animation that never finished would hold
    // up the whole conversation.
    for (const auto& [sprite, opening] : {std::pair{box, "normalOpen"}, std::pair{spacebox, "spaceOpen"}}) {
        if (sprite->animation.name() == opening && sprite->animation.finished()) {
            sprite->animation.play("normal");
            dialogueOpened = true;
        }
    }

    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }

    const auto& player = PlayerSettings::player1;
    // The press does not wait for the typing to end; halfway through a line it moves straight on.
    if (dialogueStarted && player && player->controls->ACCEPT()) {
        FlxG::sound.play(Paths::sound(skin_ == Skin::Pixel ? "clickText" : "clickTextSpace"), 0.8);
        // The line on screen still counts, so a size of 1 means it is the last. With three lines,
        // two presses shrink the list to 1 and the third starts the ending; isEnding keeps further
        // presses from starting it again.
        if (dialogueList.size() < 2) {
            if (!isEnding) beginEnding();
        } else {
            dialogueList.erase(dialogueList.begin());
            startDialogue();
        }
    }

    FlxTypedSpriteGroup::update(elapsed);
}

// --- Lines and speakers -------------------------------------------------------------------------------

void DialogueBox::startDialogue() {
    // Must run before the text is read, or the code would be typed too, and only once per line
    // because it rewrites the front entry: ":z1:Hi" becomes "Hi", and a second pass would cut that
    // to nothing.
    cleanDialog();
    swagDialogue->resetText(dialogueList.front());
    // The true forces a restart, so the new line types from its beginning even if the previous one
    // was cut short.
    swagDialogue->start(typingDelayS, true);
    applySpeaker();
}

// The text starts after the code and its two colons, so a line without a colon loses its first two
// characters ("Hello" -> "llo").
DialogueBox::Line DialogueBox::splitLine(const std::string& line) {
    // ":z1:Hi: there" splits into "", "z1", "Hi" and " there", so the code is the second part. The
    // text is cut from the whole line at 2 + 2 = 4, not taken from the parts, which keeps its own
    // colon: "Hi: there".
    const auto parts = StringTools::split(line, ":");
    Line split;
    if (parts.size() >= 2) split.speaker = parts[1];
    const int codeLength = split.speaker ? static_cast<int>(split.speaker->size()) : 0;
    split.text = StringTools::trim(StringTools::substr(line, codeLength + 2));
    return split;
}

void DialogueBox::cleanDialog() {
    Line split = splitLine(dialogueList.front());
    curCharacter = std::move(split.speaker);
    dialogueList.front() = std::move(split.text);
}

void DialogueBox::applySpeaker() {
    // A line with no code, or one not in the table, leaves the portrait and blip of the line
    // before in place.
    if (!curCharacter) return;
    const auto found = speakers().find(*curCharacter);
    if (found == speakers().end()) return;
    const Speaker& speaker = found->second;
    const auto& shown = speaker.right ? portraitRight : portraitLeft;
    const auto& hidden = speaker.right ? portraitLeft : portraitRight;

    if (!speaker.blip) {  // "bf" and "dad": the portrait enters only when it was hidden
        hidden->visible = false;
        if (!shown->visible) {
            shown->visible = true;
            shown->animation.play(speaker.animation);
        }
        return;
    }
    // Reads the name from this box: "z5" points to zmadTextsound, which holds "ZmadText" in the
    // space skin.
    setBlip(this->*speaker.blip);
    hidden->visible = false;
    shown->visible = true;
    shown->animation.play(speaker.animation);
    // The yell cuts the music off at once, without a fade; later lines do not bring it back.
    if (*curCharacter == "ac3" && FlxG::sound.music) FlxG::sound.music->stop();
}

// The new blip is the typed text's only typing sound. The one it replaces is released once it has
// finished playing, so a long conversation does not pile up sounds.
void DialogueBox::setBlip(const std::string& name) {
    // Reached when a numbered code is used in the pixel skin, whose blip names are empty.
    if (name.empty()) {
        trace("dialogue: code \"" + curCharacter.value_or("") + "\" has no typing sound in this skin; the blip stays");
        return;
    }
    if (blip_) {
        if (blip_->playing()) blip_->autoDestroy = true;
        else blip_->destroy();
    }
    blip_ = FlxG::sound.load(Paths::sound("Textsounds/" + name), 0.5);
    swagDialogue->sounds = {blip_};
}

// --- Ending -------------------------------------------------------------------------------------------

void DialogueBox::beginEnding() {
    // Set before anything else, since update checks it to start the ending only once.
    isEnding = true;
    // Only these two songs fade their music here; singularity's is left as it is.
    if ((song_ == "senpai" || song_ == "thorns") && FlxG::sound.music) FlxG::sound.music->fadeOut(2.2, 0);

    if (skin_ == Skin::Pixel) {
        // Five steps, 0.2 s apart: the box goes 1, 0.8, 0.6 and so on to 0 after 1 s, the backdrop
        // drops by 0.14 a step from 0.7. The lambda holds the sprites themselves, so it does not
        // depend on the box staying alive.
        std::make_shared<FlxTimer>()->start(0.2, [box = box, bgFade = bgFade, left = portraitLeft, right = portraitRight,
                                                  typed = swagDialogue, shadow = dropText](FlxTimer&) {
            lowerAlpha(*box, 1.0 / 5);
            lowerAlpha(*bgFade, backdropAlpha / 5);
            left->visible = false;
            right->visible = false;
            lowerAlpha(*typed, 1.0 / 5);
            shadow->setAlpha(typed->alpha);
        }, 5);
    } else {
        const auto fade = [](const std::shared_ptr<FlxSprite>& sprite, double seconds, EaseFunction ease) {
            FlxTween::tween(sprite, {{"alpha", 0}}, seconds, {.ease = ease});
        };
        fade(spacebox, 1.2, FlxEase::quadInOut);
        fade(bgFade, 1.2, FlxEase::quadInOut);
        fade(swagDialogue, 0.9, FlxEase::quadInOut);
        fade(dropText, 1.0, FlxEase::quadInOut);
        fade(portraitLeft, 0.8, FlxEase::quadIn);
        fade(portraitRight, 0.8, FlxEase::quadIn);
    }

    // A weak pointer keeps the timer from prolonging the box's life: if the box is gone by then,
    // finishThing is not called. shared_from_this needs the box to be owned by a shared_ptr.
    std::weak_ptr<DialogueBox> self = std::static_pointer_cast<DialogueBox>(shared_from_this());
    std::make_shared<FlxTimer>()->start(endingS, [self](FlxTimer&) {
        if (auto box = self.lock()) box->finish();
    });
}

// The callback runs before the box is killed. The pointer locked by the timer keeps the box alive
// meanwhile, so the lines after it still work if finishThing drops the owner's reference.
void DialogueBox::finish() {
    if (finishThing) finishThing();
    else trace("dialogue: the box ended with no finishThing set");
    kill();
    portraitLeft->visible = false;
    portraitRight->visible = false;
}

// The blip was never added to the group, so the base call would not reach it. The reset makes a
// second destroy skip it.
void DialogueBox::destroy() {
    if (blip_) blip_->destroy();
    blip_.reset();
    FlxTypedSpriteGroup::destroy();
}
