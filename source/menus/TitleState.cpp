// Title screen: set-up, the beat script of the intro, skipping it, confirming, and the version check.
#include "menus/TitleState.h"

#include "BuildSettings.h"
#include "assets/Assets.h"
#include "assets/Polymod.h"
#include "core/FlxG.h"
#include "core/GraphicTransTileDiamond.h"
#include "core/Trace.h"
#include "core/TransitionData.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "math/FlxRandom.h"
#include "media/XQio.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "settings/Highscore.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/Date.h"
#include "sys/FileSystem.h"
#include "sys/Http.h"
#include "sys/StringTools.h"
#include "sys/Sys.h"
#include "sys/Thread.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Runs the title screen from the scripted intro to the main menu. startIntro builds the art under
// a black cover, beatHit writes and clears text rows on that cover in time with the music, and
// skipIntro removes it, whether on beat 16, on ACCEPT or at once on a return visit. A confirm then
// starts a delayed version check, whose request runs on its own thread while update polls the
// result. Success, error and timeout all end in toMainMenu. The static initialized outlives the
// screen object and marks that music and transitions are already set up.
bool TitleState::initialized = false;
std::string TitleState::versionCheckUrl = BuildSettings::versionCheckUrl;
// Seconds to wait for a reply before the main menu opens anyway.
double TitleState::versionCheckTimeoutS = 10;

namespace {
// Graphic size = the integer part of factor × frame width; the height keeps the aspect.
void scaleTo(FlxSprite& sprite, double factor) { sprite.setGraphicSize(static_cast<int>(sprite.frameWidth * factor)); }

// The title is the screen a player comes back to (BACK on the main menu), and it picks one of its five
// character pictures at random on each visit: its art once shown stays cached, so a return never
// decodes a large picture again (about 30 ms each).
void keepForReturns(const FlxSprite& sprite) {
    // A sprite whose graphic is null is left alone.
    if (const auto& graphic = sprite.graphic()) {
        graphic->persist = true;
        graphic->destroyOnNoUse = false;
    }
}
}  // namespace

// destroy may have stopped the check already; stopVersionCheck clears what it stops, so a second
// call does nothing more.
TitleState::~TitleState() { stopVersionCheck(); }

// ---- Set-up ----

void TitleState::create() {
    // Mods are set up before the intro texts are looked up further down.
    Polymod::init({"mods", {"introMod"}});
    const std::string replays = Sys::getCwd() + "/assets/replays";
    if (!FileSystem::exists(replays)) FileSystem::createDirectory(replays);
    Highscore::load();
    curWacky = FlxG::random.getObject(getIntroTextShit());
    MusicBeatState::create();
    startIntro();
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() const {
    const std::string id = Paths::txt("data/introText");
    const auto text = Assets::exists(id) ? Assets::getText(id) : std::nullopt;
    if (!text) {
        trace("no intro texts (" + id + "): the intro shows empty rows");
        // One pair of empty strings gives create something to pick from.
        return {{"", ""}};
    }
    return splitIntroText(*text);
}

std::vector<std::vector<std::string>> TitleState::splitIntroText(const std::string& text) {
    std::vector<std::vector<std::string>> pairs;
    // "one--two" becomes {"one", "two"}. A line without the separator has no second part, which
    // beatHit then shows as an empty row.
    for (const std::string& line : StringTools::split(text, "\n")) pairs.push_back(StringTools::split(line, "--"));
    return pairs;
}

void TitleState::startIntro() {
    persistentUpdate = true;
    auto backdrop = std::make_shared<FlxSprite>();
    backdrop->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    add(backdrop);

    // Waits at y 1300 until skipIntro slides it up to 0.
    titleBG = std::make_shared<FlxSprite>(0, 1300, Paths::image("titleBG"));
    keepForReturns(*titleBG);
    if (VeskEngineData::get<bool>("antialiasing")) titleBG->antialiasing = true;
    titleBG->updateHitbox();
    add(titleBG);

    logoBl = std::make_shared<FlxSprite>(-80, 30);
    logoBl->setFrames(Paths::getSparrowAtlas("logoBumpin"));
    keepForReturns(*logoBl);
    scaleTo(*logoBl, 0.9);
    if (VeskEngineData::get<bool>("antialiasing")) logoBl->antialiasing = true;
    logoBl->animation.addByPrefix("bump", "logo bumpin", 30, false);
    // Follows the scaling so that the hitbox matches the size drawn.
    logoBl->updateHitbox();

    titleZarn = std::make_shared<FlxSprite>(540, -20);
    titleZarn->setFrames(Paths::getSparrowAtlas("titleZarn" + std::to_string(FlxG::random.int_(1, 5))));
    keepForReturns(*titleZarn);
    scaleTo(*titleZarn, 0.87);  // no hitbox update: it grows and shrinks about its frame centre
    titleZarn->animation.addByPrefix("bop", "zarn bumpin", 24, false);
    if (VeskEngineData::get<bool>("antialiasing")) titleZarn->antialiasing = true;
    // The character goes in before the logo, so the logo draws in front.
    add(titleZarn);
    add(logoBl);

    titleText = std::make_shared<FlxSprite>(100, FlxG::height * 0.8);
    titleText->setFrames(Paths::getSparrowAtlas("titleEnter"));
    keepForReturns(*titleText);
    titleText->animation.addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation.addByPrefix("press", "ENTER PRESSED", 24);
    if (VeskEngineData::get<bool>("antialiasing")) titleText->antialiasing = true;
    titleText->animation.play("idle");
    titleText->updateHitbox();
    add(titleText);

    credGroup = std::make_shared<FlxTypedGroup<FlxBasic>>();
    add(credGroup);
    // Never added to the screen itself: it only tracks the text rows, while credGroup draws them.
    // That lets deleteCoolText clear the rows and leave the black cover in place.
    textGroup = std::make_shared<FlxTypedGroup<Alphabet>>();
    blackScreen = std::make_shared<FlxSprite>();
    blackScreen->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    credGroup->add(blackScreen);

    vesklogo = std::make_shared<FlxSprite>(0, FlxG::height * 0.32, Paths::image("VeskEngineLogo"));
    keepForReturns(*vesklogo);
    // Added to the screen after credGroup, so it shows above the black cover once beat 7 makes it
    // visible.
    add(vesklogo);
    vesklogo->visible = false;
    vesklogo->setGraphicSize(static_cast<int>(vesklogo->width * 0.7));
    // The hitbox is refreshed between scaling and centring because centring works from the width.
    vesklogo->updateHitbox();
    vesklogo->screenCenter(FlxAxes::X);
    if (VeskEngineData::get<bool>("antialiasing")) vesklogo->antialiasing = true;

    FlxG::mouse.visible = false;
    // On a return visit the intro is dropped at once, and the music, tempo and default transitions
    // stay as they are.
    if (initialized) {
        skipIntro();
        return;
    }
    setDefaultTransitions();
    FlxG::sound.playMusic(Paths::music("freakyMenu"), 0);
    // Playback starts silent and rises to 0.7 over 3.7 s.
    FlxG::sound.music->fadeIn(3.7, 0, 0.7);
    Conductor::changeBPM(120);
    initialized = true;
}

void TitleState::setDefaultTransitions() {
    // Kept in the cache because both default transitions use this tile graphic on later screen
    // changes.
    auto diamond = GraphicTransTileDiamond::graphic();
    diamond->persist = true;
    diamond->destroyOnNoUse = false;
    const TransitionTileData tiles{GraphicTransTileDiamond::key, 32, 32};
    // Larger than the screen on every side: at 1280 × 720 it spans x -200 to 1592 and y -200 to
    // 808.
    const FlxRect region(-200, -200, FlxG::width * 1.4, FlxG::height * 1.4);
    FlxTransitionableState::defaultTransIn =
        std::make_shared<TransitionData>("fade", FlxColor::BLACK, 1, FlxPoint(0, -1), tiles, region);
    FlxTransitionableState::defaultTransOut =
        std::make_shared<TransitionData>("fade", FlxColor::BLACK, 0.7, FlxPoint(0, 1), tiles, region);
    // This screen takes the new defaults itself as well, since they were only just made.
    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;
}

// ---- Intro rows and the beat script ----

void TitleState::addRow(const std::string& text, double y) {
    // The row is made at the origin, centred across, and then moved down by y. It joins both
    // groups: one to be drawn, one to be counted and cleared.
    auto row = std::make_shared<Alphabet>(0, 0, text, true, false);
    row->screenCenter(FlxAxes::X);
    row->setPosition(row->x, row->y + y);
    credGroup->add(row);
    textGroup->add(row);
}

void TitleState::createCoolText(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) addRow(texts[i], 200 + 60.0 * i);
}

void TitleState::createCoolTextVE(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) addRow(texts[i], 150 + 60.0 * i);
}

// The row count picks the next free line: with none the row lands at 200, with one at 260, with
// two at 320.
void TitleState::addMoreText(const std::string& text) { addRow(text, 200 + 60.0 * textGroup->length()); }

void TitleState::deleteCoolText() {
    // Removing with true also shortens the member list. That is what brings the next row to the
    // front and lets the loop end.
    while (textGroup->length() > 0) {
        const auto first = textGroup->members.front();
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    // Forced, so the animation restarts on each beat even if the last bump is still playing.
    logoBl->animation.play("bump", true);
    titleZarn->animation.play("bop", true);
    // Gives an empty string for a part the chosen line does not have.
    auto part = [this](std::size_t i) { return i < curWacky.size() ? curWacky[i] : std::string(); };
    // After an early skip the remaining cases still run, but credGroup and vesklogo have left the
    // screen, so their changes are not seen.
    switch (curBeat) {
    case 0: deleteCoolText(); break;
    case 1: createCoolText({"created by", "KelvaneMusic"}); break;
    case 2: addMoreText("somehow"); break;
    case 4: deleteCoolText(); break;
    case 5: createCoolTextVE({"Made in"}); break;
    case 7: vesklogo->visible = true; break;
    case 8:
        deleteCoolText();
        vesklogo->visible = false;
        break;
    case 9:
        createCoolText({part(0)});
        vesklogo->visible = false;
        break;
    case 11: addMoreText(part(1)); break;
    case 12: deleteCoolText(); break;
    case 13: addMoreText("QVT"); break;
    case 14: addMoreText("Vs Zarn"); break;
    case 15: addMoreText("Lets get it"); break;
    // At 120 beats per minute a beat lasts 0.5 s, so an intro left alone ends after about 8 s.
    case 16: skipIntro(); break;
    default: break;
    }
}

void TitleState::skipIntro() {
    // Beat 16 still arrives after an early skip; without this guard the flash and the slides would
    // play again.
    if (skippedIntro) return;
    remove(vesklogo);
    FlxG::camera->flash(FlxColor::WHITE, 3.4);
    // Takes the black cover and the rows away together, uncovering the title art.
    remove(credGroup);
    FlxTween::tween(titleBG, {{"y", 0}}, 2.8, {.ease = FlxEase::expoOut});
    FlxTween::tween(logoBl, {{"y", -80}}, 1.4, {.ease = FlxEase::expoInOut});
    logoBl->angle = -4;
    // Zero loops means the timer repeats without end, looking at the angle every 0.01 s. At
    // exactly -4 it starts a 4 s swing to 4, and at 4 the swing back. The weak pointer keeps the
    // timer from holding the logo alive after the screen is gone.
    std::make_shared<FlxTimer>()->start(0.01, [logo = std::weak_ptr<FlxSprite>(logoBl)](FlxTimer&) {
        const auto sprite = logo.lock();
        if (!sprite) return;
        if (sprite->angle == -4) FlxTween::angle(sprite, sprite->angle, 4, 4, {.ease = FlxEase::quartInOut});
        if (sprite->angle == 4) FlxTween::angle(sprite, sprite->angle, -4, 4, {.ease = FlxEase::quartInOut});
    }, 0);
    skippedIntro = true;
}

// ---- Frame loop and confirm ----

void TitleState::update(double elapsed) {
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    if (FlxG::keys.justPressed(FlxKey::F)) FlxG::setFullscreen(!FlxG::fullscreen());
    const auto player = controls();
    const bool pressedEnter = player && player->ACCEPT();
    // Tested before the skip below, so the press that ends the intro cannot also confirm in the
    // same frame.
    if (pressedEnter && !transitioning && skippedIntro) confirm();
    if (pressedEnter && !skippedIntro && initialized) skipIntro();
    if (versionCheck_) pollVersionCheck();
    MusicBeatState::update(elapsed);
}

void TitleState::confirm() {
    if (XQio::isLoggedIn) {
        XQio::unlockMedal(60960);
        // getDay counts from Sunday as 0, so 5 is Friday.
        if (Date::now().getDay() == 5) XQio::unlockMedal(61034);
    }
    if (VeskEngineData::get<bool>("flashing")) titleText->animation.play("press");
    FlxG::camera->flash(FlxColor::WHITE, 1);
    FlxG::sound.play(Paths::sound("confirmMenu"), 0.7);
    // Blocks further confirms while the delay and the version check run.
    transitioning = true;
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    // The check starts 2 s later, leaving the flash and the sound time to play.
    std::make_shared<FlxTimer>()->start(2, [this](FlxTimer&) { startVersionCheck(); });
}

// ---- Version check ----

void TitleState::startVersionCheck() {
    if (versionCheckUrl.empty()) return toMainMenu();
    // Searching backwards from position 0 matches only at the very start, so this is a prefix
    // test, and it is case-sensitive.
    if (versionCheckUrl.rfind("https://", 0) != 0) {
        trace("error: the version check address is not an https address: " + versionCheckUrl);
        return toMainMenu();
    }
    auto check = std::make_shared<VersionCheck>();
    check->http = std::make_shared<Http>(versionCheckUrl);
    // The check owns the request and the request owns these callbacks, so a strong pointer here
    // would form a cycle. If the check has been dropped, a late reply is ignored.
    auto finish = [weak = std::weak_ptr<VersionCheck>(check)](const std::string& outcome) {
        if (auto live = weak.lock()) {
            std::lock_guard lock(live->mutex);
            live->outcome = outcome;
        }
    };
    check->http->onData = [finish](const std::string&) { finish(""); };  // the content has no use
    // An empty outcome stands for success, so an error without text needs a text of its own.
    check->http->onError = [finish](const std::string& error) { finish(error.empty() ? "unknown error" : error); };
    versionCheck_ = check;
    // The thread holds the request itself, which therefore stays alive if the check is dropped
    // first.
    versionThread_ = Thread::create([http = check->http] { http->request(); });
    versionTimeout_ = std::make_shared<FlxTimer>();
    versionTimeout_->start(versionCheckTimeoutS, [this](FlxTimer&) {
        trace("error: no version reply within " + std::to_string(static_cast<int>(versionCheckTimeoutS)) + " s");
        toMainMenu();
    });
}

void TitleState::pollVersionCheck() {
    std::optional<std::string> outcome;
    {
        // The callbacks can write the outcome from the request's thread. It is copied and the lock
        // released before toMainMenu, because that call drops the check that owns the mutex.
        std::lock_guard lock(versionCheck_->mutex);
        outcome = versionCheck_->outcome;
    }
    // No value means that the request is still running.
    if (!outcome) return;
    if (!outcome->empty()) trace("error: " + *outcome);
    toMainMenu();
}

void TitleState::stopVersionCheck() {
    // Cancelling comes before the join below, which would otherwise wait for the request to run
    // its course.
    if (versionCheck_) versionCheck_->http->cancel();
    versionCheck_.reset();
    // Keeps the timeout from calling toMainMenu a second time.
    if (versionTimeout_) versionTimeout_->cancel();
    versionThread_.reset();  // joins: the cancel ends the request within moments
}

void TitleState::toMainMenu() {
    stopVersionCheck();
    FlxG::switchState(std::make_shared<MainMenuState>());
}

void TitleState::destroy() {
    stopVersionCheck();
    MusicBeatState::destroy();
}
