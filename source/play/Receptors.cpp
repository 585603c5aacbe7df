// Receptor rows of the gameplay screen.
#include "play/Receptors.h"

#include <cmath>

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sys/StringTools.h"
#include "tween/FlxTween.h"

namespace {

// Builds the two rows of four receptors and keeps their look in step with the note style.
// noteStyle picks the style, and generate uses it to give each lane its pixel or atlas animations,
// then places the sprite and adds it both to its side's row and to strumLineNotes. The receptors
// start transparent: outside story mode a tween fades them in, in story mode they stay hidden
// until appear is called. skinImages follows the same style choice, so a style added here needs
// its images there too.
void addAtlasAnimations(FlxSprite& receptor, const PlayState& play, int lane, const std::string& atlas) {
    receptor.setFrames(Paths::getSparrowAtlas(atlas));
    for (int j = 0; j < 4; ++j) receptor.animation.addByPrefix(play.dataColor[j], "arrow" + play.dataSuffix[j]);
    const std::string direction = play.dataSuffix[lane];
    const std::string lower = StringTools::toLowerCase(direction);
    receptor.animation.addByPrefix("static", "arrow" + direction);
    receptor.animation.addByPrefix("pressed", lower + " press", 24, false);
    receptor.animation.addByPrefix("confirm", lower + " confirm", 24, false);
    receptor.x += Note::swagWidth * lane;
    if (VeskEngineData::get<bool>("antialiasing")) receptor.antialiasing = true;
    // Sized from the atlas frame and cut to whole pixels: a width of 157 gives 109. The hitbox
    // still has the old size until generate calls updateHitbox.
    receptor.setGraphicSize(std::trunc(receptor.width * 0.7));
}

void addPixelAnimations(FlxSprite& receptor, int lane) {
    receptor.loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
    receptor.animation.add("green", {6});
    receptor.animation.add("red", {7});
    receptor.animation.add("blue", {5});
    receptor.animation.add("purplel", {4});
    receptor.setGraphicSize(std::trunc(receptor.width * PlayState::daPixelZoom));
    receptor.updateHitbox();
    receptor.antialiasing = false;
    receptor.x += Note::swagWidth * lane;
    // The sheet has four frames to a row, one per lane, so each state is the lane plus a row
    // start. Lane 2 rests on frame 2, is pressed with 6 and 10, and confirms with 14 and 18.
    receptor.animation.add("static", {lane});
    receptor.animation.add("pressed", {4 + lane, 8 + lane}, 12, false);
    receptor.animation.add("confirm", {12 + lane, 16 + lane}, lane == 2 ? 12 : 24, false);
}

}  // namespace

namespace {
// A style without an atlas of its own, "normal" or an unknown name, falls back to NOTE_assets.
std::string atlasOf(const std::string& style) {
    return style == "dark" ? "NOTE_assets_dark" : style == "spacey" ? "NOTE_assets_spacey" : "NOTE_assets";
}
}  // namespace

std::vector<std::string> Receptors::skinImages() {
    const std::string style = noteStyle();
    if (style != "pixel") return {Paths::image(atlasOf(style))};
    // The receptors take the current level's copy, the notes week 6's.
    return {Paths::image("weeb/pixelUI/arrows-pixels"), Paths::image("weeb/pixelUI/arrows-pixels", std::string("week6")),
            Paths::image("weeb/pixelUI/arrowEnds", std::string("week6"))};
}

std::string Receptors::noteStyle() {
    const Value& style = Record::get(PlayState::SONG, "noteStyle");
    // A style named in the chart wins over the week, even in week 6.
    if (!style.is_null()) return Dyn::toString(style);
    return PlayState::storyWeek == 6 ? "pixel" : "normal";
}

void Receptors::generate(PlayState& play, int player) {
    const std::string style = noteStyle();
    for (int lane = 0; lane < 4; ++lane) {
        // With Optimize on, the opponent's row gets no receptors at all.
        if (PlayStateChangeables::Optimize && player == 0) continue;
        auto receptor = std::make_shared<FlxSprite>(0, play.strumLine->y);
        if (style == "pixel") addPixelAnimations(*receptor, lane);
        else addAtlasAnimations(*receptor, play, lane, atlasOf(style));

        receptor->updateHitbox();
        receptor->scrollFactor.set(0, 0);
        receptor->alpha = 0;
        if (!PlayState::isStoryMode) {
            receptor->y -= 10;
            // The target is worked out after the 10 px lift, so the receptor settles back on the
            // strum line. Lane 0 starts after 0.5 s and lane 3 after 1.1 s, each taking one
            // second.
            FlxTween::tween(receptor, {{"y", receptor->y + 10}, {"alpha", 1}}, 1,
                            {.ease = FlxEase::circOut, .startDelay = 0.5 + 0.2 * lane});
        }
        receptor->ID = lane;
        (player == 0 ? PlayState::cpuStrums : PlayState::playerStrums)->add(receptor);
        receptor->animation.play("static");
        // Added to the lane's own shift: on a screen 1280 px wide the player's lane 0 lands at 50
        // + 640 = 690, or at 415 with Optimize.
        receptor->x += 50 + FlxG::width / 2.0 * player;
        if (PlayStateChangeables::Optimize) receptor->x -= 275;
        PlayState::cpuStrums->forEach([](const std::shared_ptr<FlxSprite>& strum) { strum->centerOffsets(); });
        PlayState::strumLineNotes->add(receptor);
    }
}

void Receptors::appear() {
    if (!PlayState::isStoryMode) return;
    PlayState::strumLineNotes->forEach([](const std::shared_ptr<FlxSprite>& strum) { strum->alpha = 1; });
}

void Receptors::centreOffsets(FlxSprite& receptor) {
    // Centring sets the offset afresh, so the 13 px below don't add up over repeated calls.
    receptor.centerOffsets();
    if (receptor.animation.name() != "confirm" || PlayState::isPixelStage()) return;
    receptor.offset.x -= 13;
    receptor.offset.y -= 13;
}
