// Layout and per-frame refresh of the gameplay screen's heads-up display.
#include "play/PlayHud.h"

#include <cmath>

#include "addons/FlxBar.h"
#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "menus/MainMenuState.h"
#include "play/PlayState.h"
#include "play/Receptors.h"
#include "render/FlxCamera.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "scenes/DialogueBox.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"

namespace {


// Builds the heads-up display and refreshes it during play. buildReceptorRows() creates the strum
// line and receptor groups, and buildBarsAndTexts() adds the bars, texts and icons and assigns the
// HUD camera to both halves, so it has to run second. Nearly everything built is stored in
// PlayState, where note and scoring code can reach it, while the song title stays here. The update
// methods read the health bar's percentage and the score counters, so they need the second half to
// be built.
std::string songTitle() { return Dyn::toString(Record::get(PlayState::SONG, "song")); }

// The mod's own songs credit their author; every other song names the engine.
std::string watermarkCredit() {
    // Entries must be lower case, since the title is lowered before the comparison: "Event
    // Horizon" matches "event horizon".
    static const std::vector<std::string> modSongs{"asteroids", "weightless", "event horizon", "ultraviolet",
                                                   "gravity",   "singularity", "security",      "stardust"};
    if (!Main::watermarks) return "";
    const std::string lower = StringTools::toLowerCase(songTitle());
    if (std::find(modSongs.begin(), modSongs.end(), lower) != modSongs.end()) return " | VsZarn by Kelvane";
    return " | VE " + MainMenuState::veskEngineVer;
}

// A bar over its background showing the screen's field of that name (read by name every frame).
std::shared_ptr<FlxBar> makeBar(const FlxSprite& background, FlxBarFillDirection direction, double minimum,
                                double maximum, PlayState& play, const std::string& field) {
    // The bar sits 4 pixels inside its background on every side, so a 600 by 20 background at x
    // 340 gets a 592 by 12 bar at 344. shared_from_this() needs a PlayState already owned by a
    // shared pointer, so this cannot run in its constructor.
    auto bar = std::make_shared<FlxBar>(background.x + 4, background.y + 4, direction,
                                        static_cast<int>(background.width - 8), static_cast<int>(background.height - 8),
                                        play.shared_from_this(), field, minimum, maximum);
    bar->scrollFactor.set(0, 0);
    return bar;
}

}  // namespace

PlayHud::PlayHud(PlayState& play) : play_(play) {}

std::shared_ptr<FlxText> PlayHud::makeText(double x, double y, const std::string& text, int size) {
    // A field width of 0 lets the text size itself. The label is not added to the screen here; the
    // caller does that after formatting it.
    auto label = std::make_shared<FlxText>(x, y, 0, text, size);
    label->scrollFactor.set(0, 0);
    return label;
}

// ---- First half: strum line and receptor rows ----

void PlayHud::buildReceptorRows() {
    // The line is not added to the screen in this method. It is a reference height, which
    // NoteScroller uses for clipping and as a fallback when a lane has no receptor.
    play_.strumLine = std::make_shared<FlxSprite>(0, 50);
    play_.strumLine->makeGraphic(FlxG::width, 10);
    play_.strumLine->scrollFactor.set(0, 0);
    // On a screen 720 high, downscroll puts the line at 555 instead of 50.
    if (PlayStateChangeables::useDownscroll) play_.strumLine->y = FlxG::height - 165;

    // These groups are static and outlive a single song, so new ones are made here to drop the
    // receptors of an earlier one.
    PlayState::strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
    play_.add(PlayState::strumLineNotes);
    PlayState::playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
    PlayState::cpuStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
    play_.generateStaticArrows(0);
    play_.generateStaticArrows(1);
}

// ---- Second half: bars, texts and icons ----

void PlayHud::buildBarsAndTexts() {
    const bool downscroll = PlayStateChangeables::useDownscroll;
    // Drawn with a provisional length, which rebuildSongPositionBar() later replaces with the
    // song's own. The camera is left to the list at the end of this method, hence the false.
    if (VeskEngineData::get<bool>("songPosition")) buildSongPositionBar(songPositionMaxMs, false);

    play_.healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    play_.healthBarBG->loadGraphic(Paths::image("healthBar"));
    if (downscroll) play_.healthBarBG->y = 50;
    play_.healthBarBG->screenCenter(FlxAxes::X);
    play_.healthBarBG->scrollFactor.set(0, 0);
    play_.add(play_.healthBarBG);

    // Fills from the right over a range of 0 to 2, so a health of 1 puts the border in the middle.
    play_.healthBar = makeBar(*play_.healthBarBG, FlxBarFillDirection::RIGHT_TO_LEFT, 0, 2, play_, "health");
    // The first colour is the empty part, red, and the second the filled part, green. The casts
    // are there because these values do not fit a signed int as written.
    play_.healthBar->createFilledBar(int(0xFFFF0000u), int(0xFF66FF33u));
    play_.add(play_.healthBar);

    const double belowBar = play_.healthBarBG->y + 50;
    play_.veskEngineWatermark = makeText(4, belowBar, songTitle() + " - " +
                                                          CoolUtil::difficultyFromInt(PlayState::storyDifficulty).value_or("") +
                                                          watermarkCredit(), 16);
    play_.veskEngineWatermark->setFormat(Paths::font("vcr.ttf"), 16, FlxColor::WHITE, "right",
                                         FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    play_.add(play_.veskEngineWatermark);
    // With the bar at the top, the watermark still goes to the bottom: 693 on a screen 720 high.
    // The score text stays under the bar.
    if (downscroll) play_.veskEngineWatermark->y = FlxG::height * 0.9 + 45;

    play_.scoreTxt = makeText(FlxG::width / 2.0 - 235, belowBar, "", 20);
    play_.scoreTxt->screenCenter(FlxAxes::X);
    // Taken while the text is still empty. updateScoreLine() measures from this fixed point, so
    // the line does not drift as its text changes.
    play_.originalX = play_.scoreTxt->x;
    play_.scoreTxt->setFormat(Paths::font("vcr.ttf"), 16, FlxColor::WHITE, "center", FlxTextBorderStyle::OUTLINE,
                              FlxColor::BLACK);
    play_.add(play_.scoreTxt);

    const double labelX = play_.healthBarBG->x + play_.healthBarBG->width / 2 - 75;
    // The label sits on the inner side of the bar: 100 above it at the bottom of the screen, or
    // 100 below it with downscroll.
    const double labelY = play_.healthBarBG->y + (downscroll ? 100 : -100);
    for (auto* label : {&play_.replayTxt, &play_.botPlayState}) {
        *label = makeText(labelX, labelY, label == &play_.replayTxt ? "REPLAY" : "BOTPLAY", 20);
        (*label)->setFormat(Paths::font("vcr.ttf"), 42, FlxColor::WHITE, "right", FlxTextBorderStyle::OUTLINE,
                            FlxColor::BLACK);
        (*label)->setBorderSize(4);
        (*label)->setBorderQuality(2);
    }
    // A replay shows its own label even if bot play is on. Both labels exist either way, but at
    // most one is added.
    if (PlayState::loadRep) play_.add(play_.replayTxt);
    if (PlayStateChangeables::botPlay && !PlayState::loadRep) play_.add(play_.botPlayState);

    play_.iconP1 = std::make_shared<HealthIcon>(Dyn::toString(Record::get(PlayState::SONG, "player1")), true);
    // Centres the icon on the bar's top edge: one 150 high starts 75 above it.
    play_.iconP1->y = play_.healthBar->y - play_.iconP1->height / 2;
    play_.add(play_.iconP1);
    play_.iconP2 = std::make_shared<HealthIcon>(Dyn::toString(Record::get(PlayState::SONG, "player2")), false);
    play_.iconP2->y = play_.healthBar->y - play_.iconP2->height / 2;
    play_.add(play_.iconP2);

    // Entries can be null, such as the song position bar when it was not built, so each is tested
    // before its camera is set.
    const CameraList hud{play_.camHUD};
    for (const std::shared_ptr<FlxBasic>& object :
         std::initializer_list<std::shared_ptr<FlxBasic>>{PlayState::strumLineNotes, play_.notes, play_.healthBar,
                                                          play_.healthBarBG, play_.iconP1, play_.iconP2,
                                                          play_.scoreTxt, play_.dialogueBox, PlayState::songPosBG,
                                                          PlayState::songPosBar, play_.veskEngineWatermark})
        if (object) object->setCameras(hud);
    if (PlayState::loadRep) play_.replayTxt->setCameras(hud);
}

void PlayHud::buildSongPositionBar(double maxMs, bool asNewTitle) {
    const bool downscroll = PlayStateChangeables::useDownscroll;
    PlayState::songPosBG = std::make_shared<FlxSprite>(0, 10);
    PlayState::songPosBG->loadGraphic(Paths::image("healthBar"));
    if (downscroll) PlayState::songPosBG->y = FlxG::height * 0.9 + 45;
    PlayState::songPosBG->screenCenter(FlxAxes::X);
    PlayState::songPosBG->scrollFactor.set(0, 0);
    play_.add(PlayState::songPosBG);

    PlayState::songPosBar =
        makeBar(*PlayState::songPosBG, FlxBarFillDirection::LEFT_TO_RIGHT, 0, maxMs, play_, "songPositionBar");
    PlayState::songPosBar->createFilledBar(FlxColor::GRAY, FlxColor::LIME);
    play_.add(PlayState::songPosBar);

    const std::string title = songTitle();
    // Centres the title by allowing 5 pixels to the left per character, without measuring it: 8
    // characters on a bar centred at 640 start at 600.
    title_ = makeText(PlayState::songPosBG->x + PlayState::songPosBG->width / 2 - 5.0 * title.size(),
                      PlayState::songPosBG->y, title, 16);
    if (downscroll) title_->y -= 3;
    title_->setFormat(Paths::font("vcr.ttf"), 16, FlxColor::WHITE, "right", FlxTextBorderStyle::OUTLINE,
                      FlxColor::BLACK);
    play_.add(title_);
    // Set in both cases, because the camera list in buildBarsAndTexts() does not include the
    // title.
    title_->setCameras(CameraList{play_.camHUD});
    // A rebuilt bar comes after that list was processed, so it has to be given the HUD camera here
    // or it would stay on the default one.
    if (asNewTitle) {
        PlayState::songPosBG->setCameras(CameraList{play_.camHUD});
        PlayState::songPosBar->setCameras(CameraList{play_.camHUD});
    }
}

void PlayHud::rebuildSongPositionBar() {
    // With the option off there is no bar or title to replace.
    if (!VeskEngineData::get<bool>("songPosition")) return;
    // The set-up's bar and title make way for the ones sized to the song.
    play_.remove(PlayState::songPosBG);
    play_.remove(PlayState::songPosBar);
    play_.remove(title_);
    // The range ends one second before the song does, so a song of 120000 ms fills the bar at
    // 119000.
    buildSongPositionBar(play_.songLength - 1000, true);
    PlayState::songPosBar->numDivisions = 1000;
}

// ---- Per frame ----

void PlayHud::updateScoreLine() {
    play_.scoreTxt->setText(Ratings::CalculateRanking(play_.songScore, play_.songScoreDef, play_.nps, play_.maxNPS,
                                                      play_.accuracy));
    // An estimate of the width, characters times frame height, which needs the new text to be set
    // first. With 20 characters, a height of 20 and originalX at 640, the line lands at 640 - 200
    // + 335 = 775.
    const double textWidth = static_cast<double>(play_.scoreTxt->text().size()) * play_.scoreTxt->frameHeight;
    play_.scoreTxt->x = play_.originalX - textWidth * 0.5 + 335;
}

void PlayHud::updateIcons() {
    for (const auto& icon : {play_.iconP1, play_.iconP2}) {
        // Halves the distance to 150 on every call, so an enlarged icon shrinks back smoothly:
        // 180, 165, 157. Truncating makes it settle at exactly 150.
        icon->setGraphicSize(std::trunc(150 + (icon->width - 150) * 0.5));
        // Brings width in line with the new size. The next call's halving and the placement of
        // iconP2 below both read it.
        icon->updateHitbox();
    }
    // The empty share of the bar, which lies on the left because the bar fills from the right. At
    // 75 percent it is 0.25, so a bar at 344 that is 592 wide has its border at 492.
    const double losing = (100 - play_.healthBar->percent()) * 0.01;
    const double atBar = play_.healthBar->x + play_.healthBar->width * losing;
    play_.iconP1->x = atBar - 26;
    // Each icon reaches 26 pixels over the border. With the border at 640 and a width of 150,
    // iconP2 spans 516 to 666 and iconP1 starts at 614.
    play_.iconP2->x = atBar - (play_.iconP2->width - 26);
}

void PlayHud::updateIconFaces() {
    const double percent = play_.healthBar->percent();
    // Frame 1 marks the side that is close to losing: iconP1 below 20 percent, iconP2 above 80.
    // Exactly 20 or 80 still shows frame 0, and an icon without a current animation is left alone.
    if (const auto& anim = play_.iconP1->animation.curAnim()) anim->setCurFrame(percent < 20 ? 1 : 0);
    if (const auto& anim = play_.iconP2->animation.curAnim()) anim->setCurFrame(percent > 80 ? 1 : 0);
}
