// Building the pause overlay, moving through its rows, the offset steps and the three entries.
#include "scenes/PauseSubState.h"

#include <algorithm>
#include <utility>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "math/FlxRandom.h"
#include "media/GlobalVideo.h"
#include "menus/Alphabet.h"
#include "menus/FreeplayState.h"
#include "menus/MenuList.h"
#include "menus/MenuText.h"
#include "menus/StoryMenuState.h"
#include "play/BackgroundVideo.h"
#include "play/PlayState.h"
#include "play/SongExit.h"
#include "play/SongOffsetFile.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Record.h"
#include "settings/KeyBinds.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"

// Builds a menu over the paused song and acts on the chosen row. menuItems and the rows of
// grpMenuShit are parallel: curSelected indexes both, so whoever replaces one has to rebuild the
// other. choose() compares the entry's text, which means the strings here must match its literals
// exactly. The first successful offset step swaps the list for menuAfterOffset; from then on the
// pause can end only in a restart or an exit.
const std::vector<std::string> PauseSubState::fullMenu = {"Resume", "Restart Song", "Exit to menu"};
const std::vector<std::string> PauseSubState::menuAfterOffset = {"Restart Song", "Exit to menu"};

namespace {
bool videoInUse() { return PlayState::instance && PlayState::instance->useVideo; }

void removeResume(std::vector<std::string>& items) { std::erase(items, std::string("Resume")); }

// A song-info line at the top right: vcr font, 32 px, ending 20 px from the right edge.
std::shared_ptr<FlxText> infoLine(double y, const std::string& content) {
    auto line = std::make_shared<FlxText>(20, y, 0, "", 32);
    line->setText(content);
    line->scrollFactor.set(0, 0);
    line->setFormat(Paths::font("vcr.ttf"), 32);
    line->updateHitbox();
    line->setAlpha(0);
    // Right alignment needs the measured width, so x is set after the text, the format and the
    // hitbox update.
    line->x = FlxG::width - (line->width + 20);
    return line;
}
}  // namespace

// ---- Building ----

PauseSubState::PauseSubState(double, double) : menuItems(fullMenu) {
    if (videoInUse()) {
        // Happens before buildRows(), so the rows are made from the shortened list.
        removeResume(menuItems);
        if (auto video = GlobalVideo::get(); video && !video->paused) video->pause();
    }

    pauseMusic = std::make_shared<FlxSound>();
    pauseMusic->loadEmbedded(Paths::music("breakfast"), true, true);
    pauseMusic->volume = 0;
    // Starts at a random point in the first half of the track: for 120000 ms, somewhere from 0 to
    // 60000.
    pauseMusic->play(false, FlxG::random.int_(0, int(pauseMusic->length() / 2)));
    // Registers the sound with the sound front end; destroy() below still ends it explicitly.
    FlxG::sound.list.add(pauseMusic);

    auto background = std::make_shared<FlxSprite>();
    background->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    background->setAlpha(0);
    background->scrollFactor.set(0, 0);
    add(background);
    auto levelInfo = infoLine(15, Dyn::toString(Record::get(PlayState::SONG, "song")));
    add(levelInfo);
    auto levelDifficulty =
        infoLine(15 + 32, StringTools::toUpperCase(CoolUtil::difficultyFromInt(PlayState::storyDifficulty).value_or("")));
    add(levelDifficulty);

    const TweenOptions ease{.ease = FlxEase::quartInOut};
    // The dimming starts at once, the song name after 0.3 s and the difficulty after 0.5 s. Each
    // line also slides down 5 px: the name from 15 to 20, the difficulty from 47 to 52.
    FlxTween::tween(background, {{"alpha", 0.6}}, 0.4, ease);
    FlxTween::tween(levelInfo, {{"alpha", 1}, {"y", 20}}, 0.4, {.ease = FlxEase::quartInOut, .startDelay = 0.3});
    FlxTween::tween(levelDifficulty, {{"alpha", 1}, {"y", levelDifficulty->y + 5}}, 0.4,
                    {.ease = FlxEase::quartInOut, .startDelay = 0.5});

    grpMenuShit = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpMenuShit);
    perSongOffset = MenuText::edgeLine(FlxG::height - 18, offsetLine(PlayState::songOffset));
    add(perSongOffset);

    buildRows();
    // With the default change of 0 this only highlights the first row, though it still plays the
    // scroll sound.
    changeSelection();
    drawOnLastCamera();
}

std::string PauseSubState::offsetLine(double offsetMs) {
    return "Additive Offset (Left, Right): " + Dyn::formatFloat(offsetMs) + " - Description - " +
           "Adds value to global offset, per song.";
}

void PauseSubState::buildRows() {
    for (std::size_t i = 0; i < menuItems.size(); ++i) grpMenuShit->add(MenuList::boldRow(menuItems[i], int(i)));
}

void PauseSubState::drawOnLastCamera() {
    // The last camera draws over the others, which keeps the overlay above the song. Call this
    // after rows are added, as both the constructor and offsetStep() do.
    if (!FlxG::cameras.list.empty()) setCameras(CameraList{FlxG::cameras.list.back()});
}

void PauseSubState::destroy() {
    if (pauseMusic) pauseMusic->destroy();
    MusicBeatSubstate::destroy();
}

// ---- Each frame ----

void PauseSubState::changeSelection(int change) {
    curSelected += change;
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    // Wraps at both ends: with three entries, going up from 0 selects 2 and going down from 2
    // selects 0. It also brings the index back into range after the list has shrunk.
    if (curSelected < 0) curSelected = int(menuItems.size()) - 1;
    if (curSelected >= int(menuItems.size())) curSelected = 0;
    MenuList::highlight(*grpMenuShit, curSelected);
}

void PauseSubState::update(double elapsed) {
    // Rises by 0.01 per second, so the music takes about 50 s to reach 0.5.
    if (pauseMusic->volume < 0.5) pauseMusic->volume += 0.01 * elapsed;
    MusicBeatSubstate::update(elapsed);
    if (videoInUse()) removeResume(menuItems);

    // The d-pad counts only in gamepad mode.
    const auto pad = KeyBinds::gamepad ? FlxG::gamepads.lastActive() : nullptr;
    // The null test makes each d-pad check false when gamepad mode is off or no pad is active.
    auto dpad = [&](int button) { return pad && pad->justPressed(button); };
    const auto& input = controls();
    if (!input) return;
    // One chain, so a frame handles one direction at most; up wins over down, and both win over
    // the offset keys.
    if (input->UP_P() || dpad(FlxGamepadInputID::DPAD_UP)) changeSelection(-1);
    else if (input->DOWN_P() || dpad(FlxGamepadInputID::DPAD_DOWN)) changeSelection(1);
    else if (input->LEFT_P() || dpad(FlxGamepadInputID::DPAD_LEFT)) offsetStep(-1);
    else if (input->RIGHT_P() || dpad(FlxGamepadInputID::DPAD_RIGHT)) offsetStep(1);

    // The song screen opens this overlay and updates it in the frame of the pause key, which may be
    // ENTER, an accept key too: that press must not resume at once.
    if (!isOpeningUpdate() && input->ACCEPT() && curSelected >= 0 && curSelected < int(menuItems.size()))
        choose(menuItems[curSelected]);
}

void PauseSubState::offsetStep(int deltaMs) {
    const double offset = PlayState::songOffset;
    // The marker is renamed before the offset in memory changes, so a failed rename leaves the two
    // in agreement.
    const auto rename = SongOffsetFile::rename(offset, offset + deltaMs);
    if (!rename.ok) {
        // The offset stays what the marker says; the song loads with it again.
        trace("could not rename the offset marker " + rename.from + " to " + rename.to);
        perSongOffset->setText(renameFailedText);
        return;
    }
    PlayState::songOffset = offset + deltaMs;
    perSongOffset->setText(offsetLine(PlayState::songOffset));
    // The rows are swapped on the first successful step only; later steps change just the number
    // and its line.
    if (offsetChanged) return;
    // The notes now paused keep their times, so the song can only be restarted or left.
    for (const auto& row : grpMenuShit->members)
        if (row) row->destroy();
    // Empties the group of the destroyed rows, so the new ones start at index 0 again and match
    // menuItems.
    grpMenuShit->clear();
    menuItems = menuAfterOffset;
    buildRows();
    // Highlights among the new rows and wraps the index: "Exit to menu" at 2 is past the end of
    // two entries and becomes 0.
    changeSelection();
    drawOnLastCamera();
    offsetChanged = true;
}

// ---- The entries ----

void PauseSubState::videoOff() {
    if (videoInUse()) BackgroundVideo::stopOnLeaving(*PlayState::instance);
}

// Both ways out of the song call videoOff() before they switch, while PlayState::instance is still
// the song being left. Text that matches no entry does nothing.
void PauseSubState::choose(const std::string& entry) {
    if (entry == "Resume") {
        close();
    } else if (entry == "Restart Song") {
        PlayState::startTime = 0;
        videoOff();
        FlxG::resetState();
    } else if (entry == "Exit to menu") {
        videoOff();
        SongExit::resetForMenus();
        if (PlayState::isStoryMode) FlxG::switchState(std::make_shared<StoryMenuState>());
        else FlxG::switchState(std::make_shared<FreeplayState>());
    }
}
