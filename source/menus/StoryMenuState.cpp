// Story menu: set-up, the frame loop, week and difficulty choice, the texts, and choosing a week.
#include "menus/StoryMenuState.h"

#include "characters/MenuCharacter.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "media/Discord.h"
#include "menus/MainMenuState.h"
#include "menus/MenuItem.h"
#include "menus/MenuList.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "scenes/Cutscene1SubState.h"
#include "scenes/Cutscene2SubState.h"
#include "settings/Highscore.h"
#include "settings/VeskEngineData.h"
#include "shell/AlertBox.h"
#include "shell/CoolUtil.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Runs the story-mode week picker from set-up to the hand-over into gameplay. create builds the
// sprites and fills them through changeDifficulty, updateText and highlightTitles, the same
// methods that input reaches later, so the display follows curWeek and curDifficulty. update eases
// the score, moves the locks and passes input to handleInput until BACK is taken. selectWeek loads
// the chart, writes the PlayState statics and starts a one-second timer, after which startWeek
// switches the screen. The static weekUnlocked outlives the menu object, so unlockNextWeek can
// extend it after a week has been played.
std::vector<bool> StoryMenuState::weekUnlocked;

// A week's number is its position in this list. updateText indexes weekCharacters with the same
// number, so a new week needs a character row too; weekNames may be shorter, and the title is then
// empty.
std::vector<std::vector<std::string>> StoryMenuState::weekData() {
    return {{"Asteroids", "Weightless", "Event Horizon"}, {"Ultraviolet", "Gravity", "Singularity"}};
}

StoryMenuState::StoryMenuState()
    : weekCharacters({{"zarn", "bf", "gf"}, {"ac-zarn", "bf", "gf"}}),
      weekNames(CoolUtil::coolTextFile(Paths::txt("data/weekNames"))) {}

// ---- Unlocked weeks ----

std::vector<bool> StoryMenuState::unlockWeeks() const {
    // The saved number counts only the weeks beyond the fixed ones: a saved 2 gives 3 + 2 = 5 true
    // flags.
    std::vector<bool> flags(alwaysUnlocked, true);
    const int extra = VeskEngineData::get<int>("weekUnlocked");
    for (int i = 0; i < extra; ++i) flags.push_back(true);
    return flags;
}

bool StoryMenuState::unlocked(int week) const {
    // The range test comes first, so a negative or too large week reads as locked instead of
    // indexing outside the list.
    return week >= 0 && week < static_cast<int>(weekUnlocked.size()) && weekUnlocked[static_cast<std::size_t>(week)];
}

// The save field keeps the weeks beyond the always unlocked ones, so reading it back gives the same flags.
void StoryMenuState::unlockNextWeek(int week) {
    const int weeks = static_cast<int>(weekData().size());
    // Only the week equal to the saved count unlocks another. With 1 saved, finishing week 1
    // appends a flag, while replaying week 0 appends nothing.
    if (week <= weeks - 1 && VeskEngineData::isSet("weekUnlocked") && VeskEngineData::get<int>("weekUnlocked") == week) {
        weekUnlocked.push_back(true);
        trace("Week " + std::to_string(week) + " beat (Week " + std::to_string(week + 1) + " unlocked)");
    }
    // Four flags grown to five store 5 - 3 = 2. The lower bound of 0 applies while the list holds
    // fewer than three flags, as before the first create.
    FlxG::save.set("weekUnlocked", std::max(0, static_cast<int>(weekUnlocked.size()) - alwaysUnlocked));
    FlxG::save.flush();
}

// ---- Set-up ----

void StoryMenuState::create() {
    // Must run before the title loop below, which asks unlocked for each week to decide where a
    // lock goes.
    weekUnlocked = unlockWeeks();
    DiscordClient::changePresence("In the Story Mode Menu", "");
    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;
    // Music that was stopped starts again here with its tempo; music already playing keeps its
    // position.
    if (FlxG::sound.music && !FlxG::sound.music->playing()) {
        FlxG::sound.playMusic(Paths::music("freakyMenu"));
        Conductor::changeBPM(102);
    }
    persistentUpdate = persistentDraw = true;

    scoreText = std::make_shared<FlxText>(10, 10, 0, "", 36);
    scoreText->setFormat("Tide Mono", 32);
    txtWeekTitle = std::make_shared<FlxText>(FlxG::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("Tide Mono", 32, FlxColor::WHITE, "right");
    txtWeekTitle->setAlpha(0.7);

    // The band is made here because the titles are placed from its lower edge, but it is added
    // much later to draw above them.
    const auto uiTex = Paths::getSparrowAtlas("campaign_menu_UI_assets");
    auto band = std::make_shared<FlxSprite>(0, 56);
    band->makeGraphic(FlxG::width, 400, static_cast<int>(0xFFAE43F1u));

    grpWeekText = std::make_shared<FlxTypedGroup<MenuItem>>();
    add(grpWeekText);
    // Locks are added after the titles and before the top bar, so the bar covers both where they
    // overlap.
    grpLocks = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(grpLocks);
    auto topBar = std::make_shared<FlxSprite>();
    topBar->makeGraphic(FlxG::width, 56, FlxColor::BLACK);
    add(topBar);
    grpWeekCharacters = std::make_shared<FlxTypedGroup<MenuCharacter>>();
    trace("Line 70");

    for (int i = 0; i < static_cast<int>(weekData().size()); ++i) {
        auto title = std::make_shared<MenuItem>(0, band->y + band->height + 10, i);
        // The first title starts at y 56 + 400 + 10 = 466 and each later one a title height plus
        // 20 lower. MenuItem then glides them to its own rows.
        title->setPosition(title->x, title->y + (title->height + 20) * i);
        title->targetY = i;
        grpWeekText->add(title);
        title->screenCenter(FlxAxes::X);
        if (VeskEngineData::get<bool>("antialiasing")) title->week->antialiasing = true;
        if (!unlocked(i)) {
            trace("locking week " + std::to_string(i));
            // Placed 10 px right of the title, so the title has to be centred first. No y is given
            // because update copies it from the title.
            auto lock = std::make_shared<FlxSprite>(title->width + 10 + title->x);
            lock->setFrames(uiTex);
            lock->animation.addByPrefix("lock", "lock", 30);
            lock->animation.play("lock");
            // The ID ties the lock to its title: update uses it as an index into grpWeekText.
            lock->ID = i;
            if (VeskEngineData::get<bool>("antialiasing")) lock->antialiasing = true;
            grpLocks->add(lock);
        }
    }
    trace("Line 96");

    // The order left, middle, right matters: updateText fills the slots by index, and selectWeek
    // plays the confirm animation on slot 1.
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(0, 100, 0.5, false));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(450, 25, 0.9, true));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(850, 100, 0.5, true));

    // The arrows and the difficulty picture share one group so that update can hide them together
    // on a locked week.
    difficultySelectors = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(difficultySelectors);
    trace("Line 124");

    const auto& first = grpWeekText->members.front();
    leftArrow = std::make_shared<FlxSprite>(first->x + first->width + 10, first->y + 10);
    leftArrow->setFrames(uiTex);
    leftArrow->animation.addByPrefix("idle", "arrow left");
    leftArrow->animation.addByPrefix("press", "arrow push left");
    leftArrow->animation.play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = std::make_shared<FlxSprite>(leftArrow->x + 130, leftArrow->y);
    sprDifficulty->setFrames(uiTex);
    sprDifficulty->animation.addByPrefix("easy", "EASY");
    sprDifficulty->animation.addByPrefix("normal", "NORMAL");
    sprDifficulty->animation.addByPrefix("hard", "HARD");
    sprDifficulty->animation.play("easy");
    // Called without a step to show the starting difficulty. It reads leftArrow's y, so the arrow
    // must exist by now.
    changeDifficulty();
    difficultySelectors->add(sprDifficulty);

    rightArrow = std::make_shared<FlxSprite>(sprDifficulty->x + sprDifficulty->width + 50, leftArrow->y);
    rightArrow->setFrames(uiTex);
    rightArrow->animation.addByPrefix("idle", "arrow right");
    rightArrow->animation.addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation.play("idle");
    difficultySelectors->add(rightArrow);
    trace("Line 150");

    // Added after the titles so that it covers them. The title one row above the selected one
    // glides to 480 - 120 = 360, which lies within the band's 56 to 456.
    add(band);
    add(grpWeekCharacters);

    txtTracklist = std::make_shared<FlxText>(FlxG::width * 0.05, band->height + 100, 0, "Tracks", 32);
    txtTracklist->setAlignment("center");
    txtTracklist->setFont(Paths::font("vcr.ttf"));
    txtTracklist->color = static_cast<int>(0xFFE55777u);
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    // Needs the three character slots and the track list text, so it can only run once both exist.
    updateText();
    highlightTitles();
    trace("Line 165");
    MusicBeatState::create();
}

// ---- Frame loop ----

void StoryMenuState::update(double elapsed) {
    // Halves the distance to the target on each update. From 0 to 1000 it shows 500, 750, 875,
    // 937, 968 and 984, then jumps to 1000.
    lerpScore = static_cast<int>(std::floor(lerpScore + (intendedScore - lerpScore) * 0.5));
    // Without this jump, rounding down would leave a rising score stuck one short: 999 + 0.5
    // floors to 999 again.
    if (std::abs(intendedScore - lerpScore) <= 10) lerpScore = intendedScore;
    scoreText->setText("WEEK SCORE:" + std::to_string(lerpScore));

    const std::size_t week = static_cast<std::size_t>(curWeek);
    txtWeekTitle->setText(week < weekNames.size() ? StringTools::toUpperCase(weekNames[week]) : "");
    // The right edge stays 10 px from the screen's edge whatever the title's length, so x is
    // worked out after the text is set.
    txtWeekTitle->x = FlxG::width - (txtWeekTitle->width + 10);

    difficultySelectors->visible = unlocked(curWeek);
    // The titles glide, so each lock takes its title's current y on every update.
    grpLocks->forEach([this](const std::shared_ptr<FlxSprite>& lock) {
        lock->y = grpWeekText->members[static_cast<std::size_t>(lock->ID)]->y;
    });

    // Input is handled before BACK is tested, so when both keys arrive in one frame an accepted
    // week sets selectedWeek and BACK is ignored.
    if (!movedBack) handleInput();
    if (const auto player = controls(); player && player->BACK() && !movedBack && !selectedWeek) {
        FlxG::sound.play(Paths::sound("cancelMenu"));
        movedBack = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    }
    // Set before the base update, so that code running there reads this frame's music time.
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    MusicBeatState::update(elapsed);
}

void StoryMenuState::handleInput() {
    const auto player = controls();
    if (!selectedWeek) {
        if (const auto pad = FlxG::gamepads.lastActive()) {
            if (pad->justPressed(FlxGamepadInputID::DPAD_UP)) changeWeek(-1);
            if (pad->justPressed(FlxGamepadInputID::DPAD_DOWN)) changeWeek(1);
            rightArrow->animation.play(pad->pressed(FlxGamepadInputID::DPAD_RIGHT) ? "press" : "idle");
            leftArrow->animation.play(pad->pressed(FlxGamepadInputID::DPAD_LEFT) ? "press" : "idle");
            if (pad->justPressed(FlxGamepadInputID::DPAD_RIGHT)) changeDifficulty(1);
            if (pad->justPressed(FlxGamepadInputID::DPAD_LEFT)) changeDifficulty(-1);
        }
        // The arrow keys themselves choose the week; the bound left and right actions the difficulty.
        if (FlxG::keys.justPressed(FlxKey::UP)) changeWeek(-1);
        if (FlxG::keys.justPressed(FlxKey::DOWN)) changeWeek(1);
        if (player) {
            rightArrow->animation.play(player->RIGHT() ? "press" : "idle");
            leftArrow->animation.play(player->LEFT() ? "press" : "idle");
            if (player->RIGHT_P()) changeDifficulty(1);
            if (player->LEFT_P()) changeDifficulty(-1);
        }
    }
    if (player && player->ACCEPT()) selectWeek();
}

void StoryMenuState::beatHit() {
    MusicBeatState::beatHit();
    grpWeekCharacters->forEach([](const std::shared_ptr<MenuCharacter>& slot) { slot->bopHead(); });
}

// ---- Week and difficulty ----

void StoryMenuState::changeWeek(int step) {
    const int weeks = static_cast<int>(weekData().size());
    curWeek += step;
    // Wraps at both ends: with two weeks, 1 + 1 gives 0 and 0 - 1 gives 1. A step of 0 only
    // refreshes the display and plays the scroll sound.
    if (curWeek >= weeks) curWeek = 0;
    if (curWeek < 0) curWeek = weeks - 1;
    highlightTitles();
    FlxG::sound.play(Paths::sound("scrollMenu"));
    updateText();
}

void StoryMenuState::highlightTitles() {
    // A locked week passes false for lit, so its title stays at 0.6 even while selected.
    MenuList::highlight(*grpWeekText, curWeek, unlocked(curWeek));
}

void StoryMenuState::changeDifficulty(int step) {
    curDifficulty += step;
    // Wraps within 0 to 2, the range that indexes both arrays below; their entries must stay in
    // the same order.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;
    static const char* const names[] = {"easy", "normal", "hard"};
    static const double offsets[] = {20, 70, 20};
    sprDifficulty->offset.x = 0;
    sprDifficulty->animation.play(names[curDifficulty]);
    sprDifficulty->offset.x = offsets[curDifficulty];
    sprDifficulty->setAlpha(0);
    // The picture starts transparent 15 px above the arrow's y and drops to 15 px below it while
    // fading in, all within 0.07 s.
    sprDifficulty->y = leftArrow->y - 15;
    // The best score depends on week and difficulty, so both this method and updateText refresh
    // the target that update eases toward.
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    FlxTween::tween(sprDifficulty, {{"y", leftArrow->y + 15}, {"alpha", 1}}, 0.07);
}

void StoryMenuState::updateText() {
    const auto& characters = weekCharacters[static_cast<std::size_t>(curWeek)];
    for (std::size_t slot = 0; slot < 3; ++slot) grpWeekCharacters->members[slot]->setCharacter(characters[slot]);
    std::string tracks = "Tracks\n";
    const auto weeks = weekData();
    for (const std::string& song : weeks[static_cast<std::size_t>(curWeek)]) tracks += "\n" + song;
    txtTracklist->setText(StringTools::toUpperCase(tracks));
    // Centring uses the width of the text just set. The shift of 0.35 screen widths then puts the
    // column's centre at 15% of the screen.
    txtTracklist->screenCenter(FlxAxes::X);
    txtTracklist->x -= FlxG::width * 0.35;
    txtTracklist->setText(txtTracklist->text() + "\n");
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}

// ---- Choosing a week ----

// The first chart is loaded before any static is written: a chart that cannot be read keeps the
// menu browsing and says which chart it was.
void StoryMenuState::selectWeek() {
    if (!unlocked(curWeek)) return;
    const auto songs = weekData()[static_cast<std::size_t>(curWeek)];
    // The chart key combines the week's first song with the chosen difficulty; the later songs are
    // not loaded here.
    const std::string chartKey = Highscore::formatSong(SongEnd::scoreKey(songs.front()), curDifficulty);
    Value chart;
    try {
        chart = Song::loadFromJson(chartKey, songs.front());
    } catch (const std::exception& error) {
        trace("cannot start the week: " + std::string(error.what()));
        AlertBox::show("The week cannot start: " + std::string(error.what()), "Story mode");
        return;
    }
    // Guards the sound, the title flash and the character's pose, so they play once per menu.
    if (!stopspamming) {
        FlxG::sound.play(Paths::sound("confirmMenu"));
        grpWeekText->members[static_cast<std::size_t>(curWeek)]->startFlashing();
        grpWeekCharacters->members[1]->animation.play("bfConfirm");
        stopspamming = true;
    }
    // The playlist takes the whole week, and the hit counts, misses and score restart at zero so
    // that totals from an earlier run do not carry over.
    PlayState::storyPlaylist = songs;
    PlayState::isStoryMode = true;
    selectedWeek = true;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    PlayState::campaignMisses = 0;
    PlayState::SONG = std::move(chart);
    PlayState::storyWeek = curWeek;
    PlayState::campaignScore = 0;
    // The second leaves time for the confirm effects. startWeek reads curWeek only when the timer
    // fires, which works because selectedWeek stops handleInput from changing the week.
    std::make_shared<FlxTimer>()->start(1, [this](FlxTimer&) { startWeek(); });
}

void StoryMenuState::startWeek() {
    // Stops the menu music before the next screen opens.
    if (FlxG::sound.music) FlxG::sound.music->stop();
    if (curWeek == 0) FlxG::switchState(std::make_shared<Cutscene1SubState>());
    else if (curWeek == 1) FlxG::switchState(std::make_shared<Cutscene2SubState>());
    else LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);  // a week without a cutscene
}
